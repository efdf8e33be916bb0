/*
 * Opens SDL_ttf faces on demand and answers text measurements from them. The factories only record
 * where the font data is, except FromAsset, which also opens one face to test it. LineHeight,
 * Ascent and Width go through Face, which looks in the mFaces cache and calls Open on a miss. Open
 * picks the style's own file or emulates the style on the base face.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/FontAsset.h"
#include "engine/base/Log.h"

namespace Eng {

namespace {

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }
    return true;
}

// The result indexes mPaths and is part of the mFaces key, so the order of FontStyle matters: 0 is
// the regular face.
int StyleIndex(FontStyle s) { return static_cast<int>(s); }

} // namespace

Font::~Font() {
    // Faces cannot be closed once SDL_ttf has shut down, which can happen before the static
    // default font is destroyed.
    if (TTF_WasInit() <= 0) return;
    for (auto& [key, face] : mFaces)
        if (face) TTF_CloseFont(face);
}

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> sDefault = [] {
        const char* env = std::getenv("LORQ_FONT_DIR");
        const std::filesystem::path dir = env && *env ? env : kDefaultFolder;
        auto font = std::shared_ptr<Font>(new Font());
        font->name = "DejaVuSans";
        font->mPaths[0] = (dir / "DejaVuSans.ttf").string();
        // In FontStyle order from Bold on, since entry i goes to mPaths[i + 1]. A missing file
        // leaves its path empty, and Open then emulates that style.
        const char* styled[3] = {"DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
        for (int i = 0; i < 3; ++i)
            if (std::filesystem::exists(dir / styled[i])) font->mPaths[i + 1] = (dir / styled[i]).string();
        if (!std::filesystem::exists(font->mPaths[0]))
            Log::Error("Font: the default font " + font->mPaths[0] + " is missing (package fonts-dejavu-core); text will not show.");
        return font;
    }();
    return sDefault;
}

std::shared_ptr<Font> Font::FromFile(const std::string& pPath) {
    // Only existence is tested here; a file that is no font shows up as a null from Face.
    if (!std::filesystem::exists(pPath)) {
        Log::Error("Font: no font file " + pPath);
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->name = std::filesystem::path(pPath).stem().string();
    font->mPaths[0] = pPath;
    return font;
}

std::shared_ptr<Font> Font::FromAsset(std::shared_ptr<const FontAsset> pAsset) {
    if (!pAsset || pAsset->bytes().empty()) {
        Log::Error("Font: the font asset " + (pAsset ? "\"" + pAsset->name + "\" " : std::string()) + "has no bytes");
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->name = pAsset->name;
    // Shared ownership keeps the bytes alive, as open faces go on reading from them.
    font->mAsset = std::move(pAsset);
    if (!font->Face(14, FontStyle::Normal)) return nullptr;
    return font;
}

TTF_Font* Font::Open(int pSize, FontStyle pStyle) {
    if (!EnsureTtf()) return nullptr;
    const std::string& own = mPaths[StyleIndex(pStyle)];
    TTF_Font* face = nullptr;
    int emulate = TTF_STYLE_NORMAL;
    if (!own.empty()) {
        face = TTF_OpenFont(own.c_str(), pSize);
    } else {
        if (pStyle == FontStyle::Bold || pStyle == FontStyle::BoldAndItalic) emulate |= TTF_STYLE_BOLD;
        if (pStyle == FontStyle::Italic || pStyle == FontStyle::BoldAndItalic) emulate |= TTF_STYLE_ITALIC;
        if (mAsset) {
            // This wraps the bytes without copying them. The 1 in the next call makes SDL_ttf
            // close the stream, also when opening fails.
            SDL_RWops* rw = SDL_RWFromConstMem(mAsset->bytes().data(), static_cast<int>(mAsset->bytes().size()));
            face = rw ? TTF_OpenFontRW(rw, 1, pSize) : nullptr;
        } else if (!mPaths[0].empty()) {
            face = TTF_OpenFont(mPaths[0].c_str(), pSize);
        }
    }
    if (!face) {
        // Logged once per font, so that text drawn every frame does not flood the log.
        if (!mReportedFailure)
            Log::Error("Font \"" + name + "\": cannot open a face of size " + std::to_string(pSize) + ": " + TTF_GetError());
        mReportedFailure = true;
        return nullptr;
    }
    if (emulate != TTF_STYLE_NORMAL) TTF_SetFontStyle(face, emulate);
    return face;
}

TTF_Font* Font::Face(int pSize, FontStyle pStyle) {
    // Clamped before the key is made, so sizes 600 and 900 share the entry for 512.
    pSize = std::clamp(pSize, 1, 512);
    const auto key = std::make_pair(pSize, StyleIndex(pStyle));
    auto it = mFaces.find(key);
    if (it != mFaces.end()) return it->second;
    TTF_Font* face = Open(pSize, pStyle);
    // A null is stored too, so a face that failed is not tried again.
    mFaces.emplace(key, face);
    return face;
}

int Font::LineHeight(int pSize, FontStyle pStyle) {
    TTF_Font* face = Face(pSize, pStyle);
    // Without a face the size itself stands in, so lines still take up room.
    return face ? TTF_FontLineSkip(face) : pSize;
}

int Font::Ascent(int pSize, FontStyle pStyle) {
    TTF_Font* face = Face(pSize, pStyle);
    return face ? TTF_FontAscent(face) : pSize;
}

int Font::Width(int pSize, FontStyle pStyle, const char* pUtf8) {
    TTF_Font* face = Face(pSize, pStyle);
    int w = 0, h = 0;
    if (!face || !pUtf8 || !*pUtf8 || TTF_SizeUTF8(face, pUtf8, &w, &h) != 0) return 0;
    return w;
}

} // namespace Eng
