#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace Eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::shared_ptr<Font> font; // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Vector2 generationExtents;                // the rectangle's size
    Color32 tagFreeColor{255, 255, 255, 255}; // colour of untagged runs when the text has colour tags
    bool characterBoxes = false;              // also report where each drawn character sits (Result::characters)
};

// Lays UI text out in lines (wrapping at spaces, and inside words longer than a line) and draws
// it with SDL_ttf into RGBA pixels. Holds its scratch lists between calls, so measuring the same
// kind of text again allocates little. Main thread only.
class TextGenerator {
public:
    // The widest and tallest pixels a result holds; what lies beyond is not drawn.
    static constexpr int kMaxPixels = 4096;

    // A drawn character's cell in the result's pixels (lower-left origin): from where its advance
    // starts to where the next one's starts, the height of its line, cut to the pixels. A
    // character the pixels leave out keeps an empty cell at their edge, so the cells still count
    // the characters.
    struct CharacterBox {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Result {
        int width = 0, height = 0;   // pixel box of the drawn lines
        std::vector<Color32> pixels; // width x height, rows bottom to top
        int fontSize = 0;            // the size used (best fit picks one)
        bool hasColorTags = false;   // pixels carry their colours; otherwise they are white
        int lineCount = 0;
        std::vector<CharacterBox> characters; // with characterBoxes: one per drawn character, in text order
    };

    // Width of the text on one line per forced break (no wrapping).
    float GetPreferredWidth(std::string_view pText, const TextGenerationSettings& pSettings);
    // Height of the text wrapped at the settings' width (when wrapping), every line counted.
    float GetPreferredHeight(std::string_view pText, const TextGenerationSettings& pSettings);
    // The font size best fit would use for the settings' box.
    int BestFitSize(std::string_view pText, const TextGenerationSettings& pSettings);
    // Whether pText at pSize fits the settings' box: no line wider, no word broken across lines
    // (when wrapping), no line below the box's foot.
    bool FitsAt(std::string_view pText, const TextGenerationSettings& pSettings, int pSize);
    // Lays out and draws pText; false when there is nothing to draw (pOut is then empty).
    bool Populate(std::string_view pText, const TextGenerationSettings& pSettings, Result& pOut);

private:
    struct Piece {
        int run;
        int begin, end; // bytes of the run's text
        int x, width;
    };
    struct Line {
        int first = 0, count = 0;
        int width = 0, height = 0, ascent = 0;
    };

    // Lays the parsed runs out; pWrapWidth <= 0 does not wrap. Returns the widest line.
    int Layout(Font& pFont, float pLineSpacing, float pWrapWidth, int pBaseSize, FontStyle pBaseStyle);
    int TotalHeight(int pMaxHeight = -1) const;
    int Measure(Font& pFont, const RichText::Run& pRun, int pBegin, int pEnd);
    void AddCharacterBoxes(Font& pFont, const RichText::Run& pRun, const Piece& pPiece, int pOffset, int pBottom, int pHeight,
                           Result& pOut);
    bool Fits(Font& pFont, const TextGenerationSettings& pSettings, std::string_view pText, int pSize);

    std::vector<RichText::Run> mRuns;
    std::vector<Piece> mPieces;
    std::vector<Line> mLines;
    std::string mScratch;
};

} // namespace Eng
