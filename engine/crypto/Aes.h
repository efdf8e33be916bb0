#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Eng {

// AES-256 in ECB mode with PKCS#7 padding, through libcrypto's EVP interface. The key must be
// exactly 32 bytes. Failures (wrong key size, bad padding on decrypt) raise Eng::CryptoError.
class Aes {
public:
    static constexpr std::size_t kKeySize = 32;

    static std::vector<std::uint8_t> EncryptEcb(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pData);
    static std::vector<std::uint8_t> DecryptEcb(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pData);
};

} // namespace Eng
