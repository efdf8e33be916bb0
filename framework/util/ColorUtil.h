#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Lorq {

// HTML color text to and from colors.
class ColorUtil {
public:
    // "#" + pHtmlStr parsed as an HTML color (#RGB, #RRGGBB, #RGBA, #RRGGBBAA); white when it does
    // not parse.
    static Eng::Color HtmlToRGB(std::string_view pHtmlStr);
    // The same with alpha pAlpha; white with alpha 1 when it does not parse.
    static Eng::Color HtmlToRGBA(std::string_view pHtmlStr, float pAlpha);
    // "RRGGBB", upper case.
    static std::string ColorToHtmlRGB(Eng::Color pColor);
    // "RRGGBBAA", upper case.
    static std::string ColorToHtmlRGBA(Eng::Color pColor);
    // The color with alpha = pValue.
    static Eng::Color ChangeAlpha(Eng::Color pColor, int pValue);

    // An HTML color: '#' and 3, 4, 6 or 8 hex digits, or a color name ("red", "teal", ...).
    static std::optional<Eng::Color> ParseHtmlString(std::string_view pText);
};

} // namespace Lorq
