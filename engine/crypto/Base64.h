#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Eng {

// Standard Base64 (RFC 4648 alphabet, '=' padding) through libcrypto. Decoding is strict: the
// length must be a multiple of 4, only alphabet characters, padding only at the end and unused
// bits zero. Anything else raises Eng::CryptoError; no whitespace is skipped.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> pData);
    static std::vector<std::uint8_t> Decode(std::string_view pText);
};

} // namespace Eng
