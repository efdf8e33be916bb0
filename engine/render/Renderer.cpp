/*
 * Keeps the parts of drawing that do not depend on a back end: the screen's renderer, the frame
 * and overlay drawers, and screenshots. NoteFrameDrawn records the frame count when the screen was
 * the target, and Screenshot compares it with the current frame to decide whether the frame drawer
 * must run before the pixels are read, encoded and written.
 */
#include "engine/render/Renderer.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Time.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {
std::unique_ptr<Renderer> sScreen;
Renderer::FrameDrawer sDrawer = nullptr;
Renderer::FrameDrawer sOverlayDrawer = nullptr;
std::int64_t sLastScreenFrame = -1;
} // namespace

void Renderer::SetFrameDrawer(FrameDrawer pDrawer) { sDrawer = pDrawer; }
void Renderer::SetOverlayDrawer(FrameDrawer pDrawer) { sOverlayDrawer = pDrawer; }
void Renderer::DrawOverlay(Renderer& pTarget) {
    if (sOverlayDrawer) sOverlayDrawer(pTarget);
}

void Renderer::NoteFrameDrawn(const Renderer& pTarget) {
    if (sScreen.get() == &pTarget) sLastScreenFrame = Time::frameCount();
}

std::int64_t Renderer::lastScreenFrame() { return sLastScreenFrame; }

void Renderer::DrawSprite(const Sprite& pSprite, const Rect& pDest, Color32 pTint) {
    if (pSprite.texture()) DrawTexture(*pSprite.texture(), pSprite.rect(), pDest, pTint);
}

Renderer::ImageFileKind Renderer::ImageFileKindOf(const std::string& pPath) {
    std::string ext = std::filesystem::path(pPath).extension().string();
    // The cast matters: std::tolower is undefined for negative char values, which bytes above 127
    // can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return ImageFileKind::Png;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFileKind::Jpeg;
    return ImageFileKind::None;
}

bool Renderer::Screenshot(const std::string& pPath) {
    const ImageFileKind kind = ImageFileKindOf(pPath);
    if (kind == ImageFileKind::None) {
        Log::Error("Renderer.Screenshot: " + pPath + " names no image kind by its extension (.png, .jpg or .jpeg)");
        return false;
    }
    // A screen last drawn in frame 41 is drawn again in frame 42 before the read; other targets
    // are read as they stand.
    if (sScreen.get() == this && sDrawer && sLastScreenFrame != Time::frameCount()) sDrawer(*this);
    std::vector<Color32> pixels = ReadPixels(0, 0, width(), height());
    Texture2D shot(width(), height(), TextureFormat::RGBA32);
    if (pixels.empty() || !shot.SetPixels32(pixels)) {
        Log::Error("Renderer.Screenshot: the frame cannot be read for " + pPath);
        return false;
    }
    std::vector<Color32>().swap(pixels); // a whole frame less while it is encoded
    constexpr int kJpegQuality = 90;
    const std::vector<std::uint8_t> bytes = kind == ImageFileKind::Png ? shot.EncodeToPNG() : shot.EncodeToJPG(kJpegQuality);
    std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, which flushes, so a write that fails only then is caught too.
    if (bytes.empty() || !out) {
        Log::Error("Renderer.Screenshot: cannot write " + pPath);
        return false;
    }
    return true;
}

Renderer& Renderer::screen() {
    const int w = Screen::width() > 0 ? Screen::width() : 1;
    const int h = Screen::height() > 0 ? Screen::height() : 1;
    if (!sScreen || (sScreen->mStandIn && (sScreen->width() != w || sScreen->height() != h))) {
        sScreen = std::make_unique<HeadlessRenderer>(w, h);
        sScreen->mStandIn = true;
    }
    return *sScreen;
}

void Renderer::SetScreen(std::unique_ptr<Renderer> pRenderer) { sScreen = std::move(pRenderer); }

bool Renderer::hasInstalledScreen() { return sScreen && !sScreen->mStandIn; }

} // namespace Eng
