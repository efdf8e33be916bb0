#pragma once
#include <string>
#include <string_view>

namespace Lorq {

// Number text and capitalisation.
class StringUtil {
public:
    // Exponent notation to plain decimal notation ("1.5E3" → "1500", "1E-3" → "0.001"); text
    // without "E"/"e" comes back unchanged. The number keeps the decimal type's limits (at most 29
    // integer digits, 28 decimals): text outside them, or not a number, is logged and returned
    // unchanged, so hostile text cannot make a huge string.
    static std::string ChangeEToF(std::string_view pStr);
    // The first character upper-cased (ASCII), the rest unchanged. Raises on empty text.
    static std::string ToTitleCase(std::string_view pStr);
};

} // namespace Lorq
