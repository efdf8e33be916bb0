#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Font.h"

namespace Eng {

// Splits UI text into runs of one size, colour and style. Tags: <size=N>…</size>,
// <color=#RRGGBB>…</color> (or #RRGGBBAA), <b>…</b> and <i>…</i>; they nest. Text that is not a
// well-formed tag (an unknown tag, a bad value, a closing tag with nothing open) stays as text.
class RichText {
public:
    struct Run {
        std::string text;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        bool hasColor = false; // a colour tag applies
        Color32 color{255, 255, 255, 255};
    };

    // Runs of pText with the base size and style; plain text makes one run. pOut keeps its capacity.
    static void Parse(std::string_view pText, int pBaseSize, FontStyle pBaseStyle, bool pRich, std::vector<Run>& pOut);
    // pText without its tags.
    static std::string Strip(std::string_view pText);
};

} // namespace Eng
