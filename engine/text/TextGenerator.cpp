/*
 * Measures and draws UI text through one shared path: RichText::Parse fills mRuns, Layout cuts
 * them into positioned pieces grouped in mLines, and TotalHeight adds the lines up. The lists are
 * members that the next measuring call overwrites, so a Layout must directly follow the Parse it
 * belongs to. Best fit repeats this path at several sizes, and Populate therefore parses and lays
 * out again at the chosen size before it draws the pieces into the pixels.
 */
#include "engine/text/TextGenerator.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Eng {

namespace {

Font& FontOf(const TextGenerationSettings& pSettings) { return pSettings.font ? *pSettings.font : *Font::Default(); }

// UTF-8 bytes after a character's first have the form 10xxxxxx: in C3 A9 the second byte passes
// and the first does not. Cuts are made only before a byte that fails this test.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The share of a line's spare width that goes to its left. The vertical half of the anchor plays
// no part here.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Draws a blended SDL_ttf surface over pOut (rows bottom to top) at pX, pTop (from the top).
void Blit(SDL_Surface* pSurface, std::vector<Color32>& pOut, int pWidth, int pHeight, int pX, int pTop) {
    if (SDL_MUSTLOCK(pSurface)) SDL_LockSurface(pSurface);
    const auto* bytes = static_cast<const std::uint8_t*>(pSurface->pixels);
    for (int y = 0; y < pSurface->h; ++y) {
        const int ty = pTop + y;
        if (ty < 0 || ty >= pHeight) continue;
        // Rows are pitch bytes apart, which may be more than the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::size_t>(y) * pSurface->pitch);
        for (int x = 0; x < pSurface->w; ++x) {
            const int tx = pX + x;
            if (tx < 0 || tx >= pWidth) continue;
            std::uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], pSurface->format, &r, &g, &b, &a);
            if (a == 0) continue;
            // SDL's rows run from the top and pOut's from the bottom, so row 0 lands in row
            // pHeight - 1.
            Color32& d = pOut[static_cast<std::size_t>(pHeight - 1 - ty) * pWidth + tx];
            // Source-over blending with colours not multiplied by alpha, hence the division by oa.
            // The skip of a == 0 above keeps oa over zero. On an empty pixel da is 0 and oa equals
            // sa, so the source colour comes through unchanged.
            const float sa = a / 255.0f, da = d.a / 255.0f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](std::uint8_t s, std::uint8_t dc) {
                return static_cast<std::uint8_t>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
            };
            d = {mix(r, d.r), mix(g, d.g), mix(b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
        }
    }
    if (SDL_MUSTLOCK(pSurface)) SDL_UnlockSurface(pSurface);
}

} // namespace

// Copies the bytes because Font::Width needs a terminated string. This overwrites mScratch, so a
// caller can't keep its own text there across a call.
int TextGenerator::Measure(Font& pFont, const RichText::Run& pRun, int pBegin, int pEnd) {
    mScratch.assign(pRun.text, pBegin, pEnd - pBegin);
    return pFont.Width(pRun.size, pRun.style, mScratch.c_str());
}

// Works word by word with x as the pen. Spaces move x but make no piece, and line.width is set
// only after a piece, so spaces at a line's end don't count in the width. A run's end also ends a
// word.
int TextGenerator::Layout(Font& pFont, float pLineSpacing, float pWrapWidth, int pBaseSize, FontStyle pBaseStyle) {
    mPieces.clear();
    mLines.clear();
    Line line;
    int x = 0;
    int widest = 0;
    // Closes the line under construction and starts the next at x = 0. The tallest run sets the
    // height and the largest ascent the shared baseline; a line without pieces takes the fallback
    // size, so blank lines keep their height.
    auto endLine = [&](int pFallbackSize, FontStyle pFallbackStyle) {
        line.count = static_cast<int>(mPieces.size()) - line.first;
        int height = 0, ascent = 0;
        for (int i = line.first; i < line.first + line.count; ++i) {
            const RichText::Run& run = mRuns[mPieces[i].run];
            height = std::max(height, pFont.LineHeight(run.size, run.style));
            ascent = std::max(ascent, pFont.Ascent(run.size, run.style));
        }
        if (line.count == 0) {
            height = pFont.LineHeight(pFallbackSize, pFallbackStyle);
            ascent = pFont.Ascent(pFallbackSize, pFallbackStyle);
        }
        // Spacing scales the height but not the ascent: a height of 20 at 1.5 gives 30, with the
        // extra 10 below the text.
        line.height = static_cast<int>(std::lround(height * pLineSpacing));
        line.ascent = ascent;
        widest = std::max(widest, line.width);
        mLines.push_back(line);
        line = Line{};
        line.first = static_cast<int>(mPieces.size());
        x = 0;
    };
    const bool wrap = pWrapWidth > 0;
    // Remembered for the final endLine, so an empty last line after a '\n' is as high as the last
    // run's text.
    int lastSize = pBaseSize;
    FontStyle lastStyle = pBaseStyle;
    for (int r = 0; r < static_cast<int>(mRuns.size()); ++r) {
        const RichText::Run& run = mRuns[r];
        lastSize = run.size;
        lastStyle = run.style;
        const int n = static_cast<int>(run.text.size());
        int i = 0;
        while (i < n) {
            const char c = run.text[i];
            if (c == '\n') {
                endLine(run.size, run.style);
                ++i;
                continue;
            }
            if (c == '\r') {
                ++i;
                continue;
            }
            int j = i;
            if (c == ' ' || c == '\t') {
                while (j < n && (run.text[j] == ' ' || run.text[j] == '\t')) ++j;
                // line.count stays 0 until endLine, so the comparison with line.first is what
                // tells whether the line has pieces. The first line keeps its leading spaces.
                if (line.count == 0 && mPieces.size() == static_cast<std::size_t>(line.first) && wrap && !mLines.empty()) {
                    i = j; // spaces that open a wrapped line are dropped
                    continue;
                }
                x += Measure(pFont, run, i, j);
                i = j;
                continue;
            }
            while (j < n && run.text[j] != ' ' && run.text[j] != '\t' && run.text[j] != '\n' && run.text[j] != '\r') ++j;
            int width = Measure(pFont, run, i, j);
            const bool lineHasWords = mPieces.size() > static_cast<std::size_t>(line.first);
            // x already includes the spaces before the word: at x = 80 a word of 30 exceeds a wrap
            // width of 100 and moves to the next line. A line's first word never triggers this,
            // which avoids an empty line before it.
            if (wrap && lineHasWords && x + width > pWrapWidth) {
                endLine(run.size, run.style);
            }
            if (wrap && width > pWrapWidth) {
                // A word longer than a line breaks between characters.
                int start = i;
                while (start < j) {
                    // Each part takes at least one whole character, even one wider than the line,
                    // so the loop always advances.
                    int end = start + 1;
                    while (end < j && IsContinuation(static_cast<unsigned char>(run.text[end]))) ++end;
                    int fitEnd = end;
                    while (end < j) {
                        int next = end + 1;
                        while (next < j && IsContinuation(static_cast<unsigned char>(run.text[next]))) ++next;
                        // Measures the whole part again for each added character instead of
                        // summing single widths, so the result matches what is drawn as one
                        // string.
                        if (x + Measure(pFont, run, start, next) > pWrapWidth) break;
                        fitEnd = end = next;
                    }
                    const int w = Measure(pFont, run, start, fitEnd);
                    mPieces.push_back({r, start, fitEnd, x, w});
                    x += w;
                    line.width = x;
                    start = fitEnd;
                    // The last part leaves its line open for the words that follow. With a wrap
                    // width of 100, a word of 25 characters 10 wide gives parts of 100, 100 and
                    // 50, and the pen stays at 50.
                    if (start < j) endLine(run.size, run.style);
                }
                i = j;
                continue;
            }
            mPieces.push_back({r, i, j, x, width});
            x += width;
            line.width = x;
            i = j;
        }
    }
    // Runs even for empty text, so mLines holds at least one line after a layout.
    endLine(lastSize, lastStyle);
    return widest;
}

// A negative pMaxHeight sets no limit. Otherwise only whole lines count, except that the first
// always does: three lines of 20 within 50 give 40, and one line of 60 within 50 gives 60.
int TextGenerator::TotalHeight(int pMaxHeight) const {
    int total = 0;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        if (pMaxHeight >= 0 && i > 0 && total + mLines[i].height > pMaxHeight) break;
        total += mLines[i].height;
    }
    return total;
}

float TextGenerator::GetPreferredWidth(std::string_view pText, const TextGenerationSettings& s) {
    RichText::Parse(pText, s.fontSize, s.fontStyle, s.richText, mRuns);
    return static_cast<float>(Layout(FontOf(s), s.lineSpacing, 0, s.fontSize, s.fontStyle));
}

float TextGenerator::GetPreferredHeight(std::string_view pText, const TextGenerationSettings& s) {
    RichText::Parse(pText, s.fontSize, s.fontStyle, s.richText, mRuns);
    // At least 1, because Layout takes 0 or less as no wrapping.
    const float wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1.0f, s.generationExtents.x) : 0;
    Layout(FontOf(s), s.lineSpacing, wrap, s.fontSize, s.fontStyle);
    return static_cast<float>(TotalHeight());
}

bool TextGenerator::Fits(Font& pFont, const TextGenerationSettings& s, std::string_view pText, int pSize) {
    RichText::Parse(pText, pSize, s.fontStyle, s.richText, mRuns);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const int widest = Layout(pFont, s.lineSpacing, wrap ? std::max(1.0f, s.generationExtents.x) : 0, pSize, s.fontStyle);
    if (widest > s.generationExtents.x + 0.5f) return false;
    // Neighbouring words have a space or line break between them, so two pieces of one run whose
    // bytes touch can only be parts of a broken word.
    if (wrap) {
        // Broken words do not fit either.
        for (std::size_t i = 1; i < mPieces.size(); ++i)
            if (mPieces[i].run == mPieces[i - 1].run && mPieces[i].begin == mPieces[i - 1].end && mPieces[i].x == 0) return false;
    }
    return TotalHeight() <= s.generationExtents.y + 0.5f;
}

bool TextGenerator::FitsAt(std::string_view pText, const TextGenerationSettings& s, int pSize) { return Fits(FontOf(s), s, pText, pSize); }

// Halves the range on the assumption that a size below a fitting one fits too. When nothing fits,
// the smallest size is returned all the same. Text inside a size tag keeps its own size in every
// trial.
int TextGenerator::BestFitSize(std::string_view pText, const TextGenerationSettings& s) {
    Font& font = FontOf(s);
    // With the limits swapped, such as 40 and 10, both ends become 10.
    int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize)), hi = std::max(lo, s.resizeTextMaxSize);
    if (Fits(font, s, pText, hi)) return hi;
    while (lo < hi) {
        // Rounds up so that lo = mid always makes progress: with 39 and 40 left it tries 40, where
        // rounding down would try 39 forever.
        const int mid = (lo + hi + 1) / 2;
        if (Fits(font, s, pText, mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void TextGenerator::AddCharacterBoxes(Font& pFont, const RichText::Run& pRun, const Piece& pPiece, int pOffset, int pBottom, int pHeight,
                                      Result& pOut) {
    int left = 0;
    for (int i = pPiece.begin; i < pPiece.end;) {
        int next = i + 1; // past one UTF-8 character
        while (next < pPiece.end && (static_cast<unsigned char>(pRun.text[next]) & 0xC0) == 0x80) ++next;
        // Cell edges come from the width of the piece up to each character, so kerning is
        // included: prefixes of 10 and 18 give cells 0 to 10 and 10 to 18.
        const int right = Measure(pFont, pRun, pPiece.begin, next);
        const int x0 = pOffset + pPiece.x + left, x1 = x0 + std::max(0, right - left);
        const int cx0 = std::clamp(x0, 0, pOut.width), cx1 = std::clamp(x1, 0, pOut.width);
        const int cy0 = std::clamp(pBottom, 0, pOut.height), cy1 = std::clamp(pBottom + pHeight, 0, pOut.height);
        pOut.characters.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
        // left never moves back, so a prefix that measures narrower than the one before gives an
        // empty cell, not a negative width.
        left = std::max(left, right);
        i = next;
    }
}

// The size is settled first because BestFitSize leaves mRuns and mLines at the last size it tried.
bool TextGenerator::Populate(std::string_view pText, const TextGenerationSettings& s, Result& pOut) {
    pOut.pixels.clear();
    pOut.characters.clear();
    pOut.width = pOut.height = pOut.lineCount = 0;
    Font& font = FontOf(s);
    const int size = s.resizeTextForBestFit ? BestFitSize(pText, s) : s.fontSize;
    pOut.fontSize = size;
    RichText::Parse(pText, size, s.fontStyle, s.richText, mRuns);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const int widest = Layout(font, s.lineSpacing, wrap ? std::max(1.0f, s.generationExtents.x) : 0, size, s.fontStyle);
    const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;
    const int height = TotalHeight(truncate ? static_cast<int>(s.generationExtents.y + 0.5f) : -1);
    pOut.hasColorTags = false;
    for (const RichText::Run& run : mRuns) pOut.hasColorTags = pOut.hasColorTags || run.hasColor;
    // Text of spaces and line breaks alone has no pieces, so its widest line is 0 and it ends
    // here.
    if (widest <= 0 || height <= 0) return false;
    pOut.width = std::min(widest, kMaxPixels);
    pOut.height = std::min(height, kMaxPixels);
    pOut.pixels.assign(static_cast<std::size_t>(pOut.width) * pOut.height, Color32{0, 0, 0, 0});
    const float align = HorizontalFactor(s.alignment);
    int top = 0;
    for (std::size_t li = 0; li < mLines.size(); ++li) {
        const Line& line = mLines[li];
        // Stops at the first line that would pass the foot of the pixels. The first line is drawn
        // even when too tall, and Blit cuts it.
        if (top + line.height > pOut.height && li > 0) break;
        ++pOut.lineCount;
        // A line of 120 in 200 pixels starts at 40 when centred and at 80 when right-aligned.
        const int offset = static_cast<int>(std::lround((pOut.width - line.width) * align));
        for (int p = line.first; p < line.first + line.count; ++p) {
            const Piece& piece = mPieces[p];
            const RichText::Run& run = mRuns[piece.run];
            TTF_Font* face = font.Face(run.size, run.style);
            if (!face) continue;
            mScratch.assign(run.text, piece.begin, piece.end - piece.begin);
            // One colour tag makes the pixels carry final colours, so untagged runs then need
            // tagFreeColor in place of white.
            const Color32 c = run.hasColor ? run.color : (pOut.hasColorTags ? s.tagFreeColor : Color32{255, 255, 255, 255});
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, mScratch.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
            if (!glyphs) continue;
            // Puts the faces of a line on one baseline: with a line ascent of 30, a face of ascent
            // 20 starts 10 lower.
            Blit(glyphs, pOut.pixels, pOut.width, pOut.height, offset + piece.x, top + line.ascent - TTF_FontAscent(face));
            SDL_FreeSurface(glyphs);
            // Turns the top-down position into a lower-left one: 60 pixels high, top 20 and line
            // height 20 give a bottom of 20. Spaces belong to no piece and get no cell.
            if (s.characterBoxes) AddCharacterBoxes(font, run, piece, offset, pOut.height - top - line.height, line.height, pOut);
        }
        top += line.height;
    }
    return true;
}

} // namespace Eng
