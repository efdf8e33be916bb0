#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A typeface for UI text, opened through SDL_ttf at the sizes asked for (each size and style is
// opened once and kept). The default font is DejaVu Sans from its Debian path
// (/usr/share/fonts/truetype/dejavu/, or the folder in $LORQ_FONT_DIR), whose bold and oblique
// faces serve the styles; a font made from font bytes (a FontAsset's) draws its styles by
// emboldening and slanting its one face. Main thread only.
class Font {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The shared default font; every call returns the same one.
    static const std::shared_ptr<Font>& Default();
    // A font from a file; null (and logged) when it cannot be opened.
    static std::shared_ptr<Font> FromFile(const std::string& pPath);
    // A font from font file bytes (a FontAsset's), kept by the font; null (and logged) when unreadable.
    static std::shared_ptr<Font> FromBytes(std::string pName, std::string pBytes);

    std::string name;

    // The SDL_ttf face at a pixel size (clamped to 1..512) and style; null when it cannot be opened.
    TTF_Font* Face(int pSize, FontStyle pStyle);
    // Height of a line, ascent and the width of a string at that size and style.
    int LineHeight(int pSize, FontStyle pStyle);
    int Ascent(int pSize, FontStyle pStyle);
    int Width(int pSize, FontStyle pStyle, const char* pUtf8);

private:
    Font() = default;
    TTF_Font* Open(int pSize, FontStyle pStyle);

    std::string mPaths[4]; // by style; empty: emulate from mPaths[0] or the bytes
    std::string mBytes;
    std::map<std::pair<int, int>, TTF_Font*> mFaces;
    bool mReportedFailure = false;
};

} // namespace Eng
