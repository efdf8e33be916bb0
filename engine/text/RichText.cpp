/*
 * Turns tagged UI text into runs in a single forward scan. At a '<', ReadTag decides whether the
 * characters have the form of a tag and Parse judges the value; what is refused stays in the
 * pending text. An accepted tag first flushes the text before it under the state in force, then an
 * opening tag pushes that state and a closing tag pops it. Strip goes through the same scan, so
 * both agree on what a tag is.
 */
#include "engine/text/RichText.h"

#include <charconv>

namespace Eng {

namespace {

enum class TagKind { Size, Color, Bold, Italic };

// On the stack, kind names the tag that was opened while the other fields hold the formatting from
// before it, so popping an entry undoes that tag.
struct State {
    TagKind kind;
    int size;
    FontStyle style;
    bool hasColor;
    Color32 color;
};

bool ParseHex(std::string_view pHex, Color32& pOut) {
    if (pHex.size() != 6 && pHex.size() != 8) return false;
    unsigned value = 0;
    auto [end, error] = std::from_chars(pHex.data(), pHex.data() + pHex.size(), value, 16);
    if (error != std::errc() || end != pHex.data() + pHex.size()) return false;
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF, that is 255, 128, 0, 255.
    if (pHex.size() == 6) value = (value << 8) | 0xFF;
    pOut = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
    return true;
}

// Adds to the style instead of replacing it, so <b> inside <i> gives BoldAndItalic.
FontStyle WithBold(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldAndItalic ? FontStyle::BoldAndItalic : FontStyle::Bold;
}
FontStyle WithItalic(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic ? FontStyle::BoldAndItalic : FontStyle::Italic;
}

// Reads a tag at pText[0] == '<'; returns its length, 0 when it is no tag.
std::size_t ReadTag(std::string_view pText, bool& pClosing, TagKind& pKind, std::string_view& pValue) {
    const std::size_t end = pText.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view body = pText.substr(1, end - 1);
    pClosing = !body.empty() && body[0] == '/';
    if (pClosing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    pValue = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    if (name == "size") pKind = TagKind::Size;
    else if (name == "color") pKind = TagKind::Color;
    else if (name == "b") pKind = TagKind::Bold;
    else if (name == "i") pKind = TagKind::Italic;
    else return 0;
    // A closing tag carries no value, size and color need one, and b and i refuse even an empty
    // one ("<b=>").
    if (pClosing && eq != std::string_view::npos) return 0;
    if (!pClosing && (pKind == TagKind::Size || pKind == TagKind::Color) && pValue.empty()) return 0;
    if (!pClosing && (pKind == TagKind::Bold || pKind == TagKind::Italic) && eq != std::string_view::npos) return 0;
    return end + 1;
}

} // namespace

void RichText::Parse(std::string_view pText, int pBaseSize, FontStyle pBaseStyle, bool pRich, std::vector<Run>& pOut) {
    pOut.clear();
    State current{TagKind::Size, pBaseSize, pBaseStyle, false, {255, 255, 255, 255}};
    std::vector<State> stack;
    // Joins a piece to the last run when the formatting is equal, so "a<b></b>c" gives the single
    // run "ac".
    auto flush = [&](std::string_view pPiece) {
        if (pPiece.empty()) return;
        if (!pOut.empty()) {
            Run& last = pOut.back();
            if (last.size == current.size && last.style == current.style && last.hasColor == current.hasColor &&
                last.color == current.color) {
                last.text.append(pPiece);
                return;
            }
        }
        pOut.push_back({std::string(pPiece), current.size, current.style, current.hasColor, current.color});
    };
    std::size_t start = 0, i = 0;
    // Without pRich the scan is skipped and the last flush makes the whole text one run.
    while (pRich && i < pText.size()) {
        if (pText[i] != '<') {
            ++i;
            continue;
        }
        bool closing = false;
        TagKind kind{};
        std::string_view value;
        const std::size_t length = ReadTag(pText.substr(i), closing, kind, value);
        bool accepted = false;
        State next = current;
        if (length && closing) {
            // Only the innermost open tag can be closed: in "<b><i>x</b>" the "</b>" stays as
            // text.
            accepted = !stack.empty() && stack.back().kind == kind;
        } else if (length) {
            next.kind = kind;
            if (kind == TagKind::Size) {
                int size = 0;
                auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
                // The whole value must be a number, so "12px" is refused; 512 is also the largest
                // size Font::Face opens.
                accepted = error == std::errc() && end == value.data() + value.size() && size > 0 && size <= 512;
                next.size = size;
            } else if (kind == TagKind::Color) {
                Color32 c;
                accepted = value.size() > 1 && value[0] == '#' && ParseHex(value.substr(1), c);
                next.hasColor = true;
                next.color = c;
            } else if (kind == TagKind::Bold) {
                next.style = WithBold(current.style);
                accepted = true;
            } else {
                next.style = WithItalic(current.style);
                accepted = true;
            }
        }
        // Only the '<' is stepped over, so a tag right behind it is still found: "<<b>" keeps one
        // '<' and then turns bold.
        if (!accepted) {
            ++i;
            continue;
        }
        // Must come before current changes, since flush stamps the text with current.
        flush(pText.substr(start, i - start));
        if (closing) {
            current = stack.back();
            stack.pop_back();
        } else {
            State saved = current;
            saved.kind = kind;
            stack.push_back(saved);
            current = next;
        }
        i += length;
        start = i;
    }
    // Tags left open apply up to the end of the text.
    flush(pText.substr(start));
}

std::string RichText::Strip(std::string_view pText) {
    std::vector<Run> runs;
    Parse(pText, 14, FontStyle::Normal, true, runs);
    std::string out;
    for (const Run& r : runs) out += r.text;
    return out;
}

} // namespace Eng
