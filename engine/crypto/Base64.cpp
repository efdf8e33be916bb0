#include "engine/crypto/Base64.h"

#include <climits>
#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace Eng {

namespace {

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> pData) {
    if (pData.size() > static_cast<std::size_t>(INT_MAX / 4 * 3 - 3)) throw CryptoError("Base64 input too large");
    std::string out(4 * ((pData.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), pData.data(), static_cast<int>(pData.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view pText) {
    // EVP_DecodeBlock skips surrounding whitespace and does not report padding, so the text is
    // checked here first and the padding bytes are dropped afterwards.
    if (pText.size() % 4 != 0) throw CryptoError("malformed Base64: length is not a multiple of 4");
    if (pText.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoError("Base64 input too large");
    std::size_t pad = 0;
    if (!pText.empty() && pText.back() == '=') pad = (pText[pText.size() - 2] == '=') ? 2 : 1;
    for (std::size_t i = 0; i < pText.size() - pad; ++i)
        if (Value(pText[i]) < 0) throw CryptoError("malformed Base64: invalid character at " + std::to_string(i));
    if (pad > 0) {
        // The bits after the last whole byte must be zero, or the text is not canonical.
        int last = Value(pText[pText.size() - pad - 1]);
        if ((pad == 1 && (last & 0x03) != 0) || (pad == 2 && (last & 0x0F) != 0))
            throw CryptoError("malformed Base64: non-zero padding bits");
    }
    if (pText.empty()) return {};

    std::vector<std::uint8_t> out(pText.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(pText.data()), static_cast<int>(pText.size()));
    if (n < 0) throw CryptoError("malformed Base64");
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

} // namespace Eng
