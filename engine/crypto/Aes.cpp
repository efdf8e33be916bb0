/*
 * Encrypts or decrypts a whole buffer in one call: both public methods go through Run, which
 * checks sizes, sets up a context, feeds the data and finishes the last block. Failures throw, so
 * a caller gets no partial result.
 */
#include "engine/crypto/Aes.h"

#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <string>

#include "engine/crypto/CryptoError.h"

namespace Eng {

namespace {

std::vector<std::uint8_t> Run(bool pEncrypt, std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pData) {
    if (pKey.size() != Aes::kKeySize) throw CryptoError("AES-256 key must be 32 bytes, got " + std::to_string(pKey.size()));
    // EVP lengths are int, so this keeps the cast below and the padded total in range.
    if (pData.size() > static_cast<std::size_t>(INT_MAX - 32)) throw CryptoError("AES input too large");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw CryptoError("AES context allocation failed");
    // EVP pads with PKCS#7 by default.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, pKey.data(), nullptr, pEncrypt ? 1 : 0) != 1)
        throw CryptoError("AES init failed");

    // Encryption adds 1 to 16 padding bytes: 5 bytes become 16, and 16 become 32.
    std::vector<std::uint8_t> out(pData.size() + 16);
    int len = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, pData.data(), static_cast<int>(pData.size())) != 1)
        throw CryptoError(pEncrypt ? "AES encrypt failed" : "AES decrypt failed");
    total = len;
    // Writes after what the update produced. Decryption also fails here on empty input or a length
    // that is no multiple of 16.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1)
        throw CryptoError(pEncrypt ? "AES encrypt failed" : "AES decrypt failed: bad padding or wrong key");
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

} // namespace

std::vector<std::uint8_t> Aes::EncryptEcb(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pData) {
    return Run(true, pKey, pData);
}

std::vector<std::uint8_t> Aes::DecryptEcb(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pData) {
    return Run(false, pKey, pData);
}

} // namespace Eng
