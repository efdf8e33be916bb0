#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Eng {

// MD5 and SHA-1 through libcrypto's EVP interface. Failures raise Eng::CryptoError.
class Digest {
public:
    static std::vector<std::uint8_t> Md5(std::span<const std::uint8_t> pData);
    static std::vector<std::uint8_t> Sha1(std::span<const std::uint8_t> pData);
    // Streams the file, so large bundles are not read into memory at once.
    static std::vector<std::uint8_t> Md5File(const std::filesystem::path& pFile);
    static std::vector<std::uint8_t> Sha1File(const std::filesystem::path& pFile);

    // Lower-case hexadecimal, two digits a byte.
    static std::string ToHex(std::span<const std::uint8_t> pBytes);
};

} // namespace Eng
