/*
 * Converts between UTF-8 and UTF-16 and repairs UTF-8 that is not well-formed. Everything passes
 * through single code points: Next decodes one from bytes and Append encodes one as UTF-8.
 * Sanitize chains the two, while ToUtf16 uses only Next and FromUtf16 only Append.
 */
#include "framework/persistence/Utf8Text.h"

namespace Lorq {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Picks the shortest UTF-8 form; U+20AC takes the three-byte branch and gives E2 82 AC. Callers
// keep surrogates out, since they would be encoded here like other values below 0x10000.
void Append(std::string& pOut, char32_t c) {
    if (c < 0x80) {
        pOut.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        pOut.push_back(static_cast<char>(0xC0 | (c >> 6)));
        pOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        pOut.push_back(static_cast<char>(0xE0 | (c >> 12)));
        pOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        pOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        pOut.push_back(static_cast<char>(0xF0 | (c >> 18)));
        pOut.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        pOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        pOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one code point at pPos and advances it. Ill-formed input yields U+FFFD and consumes the
// maximal subpart (the lead byte and the continuation bytes that were still acceptable).
char32_t Next(std::span<const std::uint8_t> pBytes, std::size_t& pPos) {
    // Needs pPos inside pBytes. At least this byte is consumed even on bad input, which is what
    // ends the callers' loops.
    const std::uint8_t b0 = pBytes[pPos++];
    if (b0 < 0x80) return b0;
    int extra = 0;
    // Bounds for the next continuation byte. Some lead bytes narrow them for the first one: E0 and
    // F0 to refuse overlong forms, ED to refuse surrogates, F4 to refuse values above 10FFFF.
    std::uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (pPos >= pBytes.size()) return kReplacement;
        const std::uint8_t b = pBytes[pPos];
        // The offending byte is not consumed, so it is decoded afresh: E2 82 41 gives U+FFFD and
        // then "A".
        if (b < lo || b > hi) return kReplacement;
        cp = (cp << 6) | (b & 0x3F);
        ++pPos;
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

} // namespace

std::string Utf8Text::Sanitize(std::span<const std::uint8_t> pBytes) {
    std::string out;
    // Only a starting size: one bad byte grows to the three bytes of U+FFFD.
    out.reserve(pBytes.size());
    std::size_t pos = 0;
    while (pos < pBytes.size()) Append(out, Next(pBytes, pos));
    return out;
}

std::string Utf8Text::Sanitize(std::string_view pBytes) {
    return Sanitize(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size()));
}

std::u16string Utf8Text::ToUtf16(std::string_view pText) {
    std::span bytes(reinterpret_cast<const std::uint8_t*>(pText.data()), pText.size());
    std::u16string out;
    out.reserve(pText.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t c = Next(bytes, pos);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper bits give D83D and lower ten bits DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf8Text::FromUtf16(std::u16string_view pText) {
    std::string out;
    out.reserve(pText.size());
    for (std::size_t i = 0; i < pText.size(); ++i) {
        char32_t c = pText[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < pText.size() && pText[i + 1] >= 0xDC00 && pText[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (pText[i + 1] - 0xDC00);
            // Skips the low half just combined, which would otherwise be replaced as a lone
            // surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement; // a lone surrogate has no UTF-8 form
        }
        Append(out, c);
    }
    return out;
}

} // namespace Lorq
