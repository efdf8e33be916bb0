#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Lorq {

// UTF-8 text as the phone runtime sees it: byte sequences that are not well-formed UTF-8 become
// U+FFFD (one per maximal invalid subpart), and keys are walked in 16-bit code units.
class Utf8Text {
public:
    static std::string Sanitize(std::span<const std::uint8_t> pBytes);
    static std::string Sanitize(std::string_view pBytes);
    static std::u16string ToUtf16(std::string_view pText);
    static std::string FromUtf16(std::u16string_view pText);
};

} // namespace Lorq
