#include "framework/util/ColorUtil.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace Lorq {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNames{{
    {"red", "ff0000ff"},    {"cyan", "00ffffff"},    {"blue", "0000ffff"},  {"darkblue", "0000a0ff"}, {"lightblue", "add8e6ff"},
    {"purple", "800080ff"}, {"yellow", "ffff00ff"},  {"lime", "00ff00ff"},  {"fuchsia", "ff00ffff"},  {"white", "ffffffff"},
    {"silver", "c0c0c0ff"}, {"grey", "808080ff"},    {"black", "000000ff"}, {"orange", "ffa500ff"},   {"brown", "a52a2aff"},
    {"maroon", "800000ff"}, {"green", "008000ff"},   {"olive", "808000ff"}, {"navy", "000080ff"},     {"teal", "008080ff"},
    {"aqua", "00ffffff"},   {"magenta", "ff00ffff"},
}};

std::string Hex(Eng::Color pColor, bool pAlpha) {
    const Eng::Color32 c(pColor);
    return pAlpha ? fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a) : fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

} // namespace

std::optional<Eng::Color> ColorUtil::ParseHtmlString(std::string_view pText) {
    std::string_view hex;
    if (!pText.empty() && pText[0] == '#') {
        hex = pText.substr(1);
    } else {
        std::string lower(pText);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const auto& [name, value] : kNames)
            if (name == lower) hex = value;
        if (hex.empty()) return std::nullopt;
    }
    for (char ch : hex)
        if (HexValue(ch) < 0) return std::nullopt;
    std::array<int, 4> ch{0, 0, 0, 255};
    switch (hex.size()) {
        case 3:
        case 4:
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = HexValue(hex[i]) * 17;
            break;
        case 6:
        case 8:
            for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1]);
            break;
        default: return std::nullopt;
    }
    return Eng::Color(Eng::Color32(static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]), static_cast<std::uint8_t>(ch[2]),
                                   static_cast<std::uint8_t>(ch[3])));
}

Eng::Color ColorUtil::HtmlToRGB(std::string_view pHtmlStr) {
    // With '#' put in front, color names do not work here: "red" becomes "#red", fails on 'r' and
    // gives white. Text that brings its own '#' fails too.
    return ParseHtmlString("#" + std::string(pHtmlStr)).value_or(Eng::Color::white());
}

Eng::Color ColorUtil::HtmlToRGBA(std::string_view pHtmlStr, float pAlpha) {
    auto parsed = ParseHtmlString("#" + std::string(pHtmlStr));
    if (!parsed) return Eng::Color::white();
    // Replaces any alpha given in the text.
    parsed->a = pAlpha;
    return *parsed;
}

std::string ColorUtil::ColorToHtmlRGB(Eng::Color pColor) { return Hex(pColor, false); }
std::string ColorUtil::ColorToHtmlRGBA(Eng::Color pColor) { return Hex(pColor, true); }

Eng::Color ColorUtil::ChangeAlpha(Eng::Color pColor, int pValue) {
    pColor.a = static_cast<float>(pValue);
    return pColor;
}

} // namespace Lorq
