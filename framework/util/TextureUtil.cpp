/*
 * Makes textures and sprites from other textures, encoded image bytes, the screen and render
 * textures. A screen capture ends in a coroutine on TovlinApp::Mono(), so its result arrives
 * through a callback after the call has returned; the other conversions finish before they return.
 * The capture overloads funnel into GetTexture2DFromScreen with a TextureCallback, which checks
 * the request and starts the routine. The render-texture functions build on
 * RenderTextureToTexture2D, which switches the global active render target for the length of its
 * read.
 */
#include "framework/util/TextureUtil.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Routine.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

namespace {

// Parameters by value: the routine outlives the call that starts it.
Eng::Routine CaptureAtEndOfFrame(TextureCallback pAction, Eng::Rect pRect) {
    // The read waits for the end of the frame, so the caller gets control back before any pixels
    // are taken.
    co_await Eng::WaitForEndOfFrame{};
    // Rounds to the nearest pixel: a width of 99.6 gives 100, where a plain cast would give 99.
    const int w = static_cast<int>(std::lround(pRect.width)), h = static_cast<int>(std::lround(pRect.height));
    auto tex = std::make_shared<Eng::Texture2D>(w, h, Eng::TextureFormat::RGBA32, false);
    tex->ReadPixels(pRect, 0, 0);
    tex->Apply();
    pAction(tex);
}

// Copies of a std::function share the one action held by the shared_ptr, so moving or copying the
// callback never copies the action again.
TextureCallback Wrap(TvGameAction<std::shared_ptr<Eng::Texture2D>>& pAction) {
    // A copy: the caller's action may be gone by the end of the frame.
    auto action = std::make_shared<TvGameAction<std::shared_ptr<Eng::Texture2D>>>(pAction);
    return [action](std::shared_ptr<Eng::Texture2D> pTex) { (*action)(std::move(pTex)); };
}

} // namespace

std::shared_ptr<Eng::Texture2D> TextureUtil::ScaleTexture(const Eng::Texture2D* pSource, int pWeight, int pHeight) {
    if (!pSource) {
        TLogger::Error("ScaleTexture: no source texture");
        return nullptr;
    }
    if (pWeight <= 0 || pHeight <= 0) {
        TLogger::Error(fmt::format("ScaleTexture: the size {} x {} is empty", pWeight, pHeight));
        return nullptr;
    }
    auto result = std::make_shared<Eng::Texture2D>(pWeight, pHeight, pSource->format(), false);
    // The cast to float comes before the division, which as integers would give 0 for every pixel.
    // With a width of 4 the columns sample at 0, 0.25, 0.5 and 0.75; 1 is never reached.
    for (int y = 0; y < pHeight; ++y)
        for (int x = 0; x < pWeight; ++x)
            result->SetPixel(x, y, pSource->GetPixelBilinear(static_cast<float>(x) / pWeight, static_cast<float>(y) / pHeight));
    result->Apply();
    return result;
}

std::shared_ptr<Eng::Sprite> TextureUtil::GetSprite(const std::shared_ptr<Eng::Texture2D>& pTex) {
    if (!pTex) return nullptr;
    return Eng::Sprite::Create(pTex, Eng::Rect(0, 0, static_cast<float>(pTex->width()), static_cast<float>(pTex->height())), {0.5f, 0.5f});
}

std::shared_ptr<Eng::Texture2D> TextureUtil::ByteToTexture(const std::vector<std::uint8_t>* pData) {
    if (!pData) return nullptr;
    // The image's size is not known before decoding, so the texture starts at a nominal 2 x 2.
    auto tex = std::make_shared<Eng::Texture2D>(2, 2);
    if (!tex->LoadImage(*pData)) {
        TLogger::Error(fmt::format("ByteToTexture: {} bytes are not a PNG or JPG image", pData->size()));
        return nullptr;
    }
    return tex;
}

void TextureUtil::ScreenCapture(TvGameAction<std::shared_ptr<Eng::Texture2D>>& pAction) { ScreenCapture(Wrap(pAction)); }

void TextureUtil::ScreenCapture(TextureCallback pAction) {
    // The rectangle is fixed from the screen size at the time of the call, not at the end of the
    // frame when it is read.
    GetTexture2DFromScreen(std::move(pAction),
                           Eng::Rect(0, 0, static_cast<float>(Eng::Screen::width()), static_cast<float>(Eng::Screen::height())));
}

void TextureUtil::GetTexture2DFromScreen(TvGameAction<std::shared_ptr<Eng::Texture2D>>& pAction, Eng::Rect pRect) {
    GetTexture2DFromScreen(Wrap(pAction), pRect);
}

void TextureUtil::GetTexture2DFromScreen(TextureCallback pAction, Eng::Rect pRect) {
    if (!pAction) return;
    // A side below 1 is refused even where rounding would lift it to 1, such as 0.6. On this path
    // and for an empty callback, pAction is never called.
    if (pRect.width < 1 || pRect.height < 1) {
        TLogger::Error(fmt::format("GetTexture2DFromScreen: the area {} x {} is empty", pRect.width, pRect.height));
        return;
    }
    TovlinApp::Mono()->StartCoroutine(CaptureAtEndOfFrame(std::move(pAction), pRect));
}

std::shared_ptr<Eng::Texture2D> TextureUtil::RenderTextureToTexture2D(Eng::RenderTexture* pRenderTexture) {
    if (!pRenderTexture) return nullptr;
    auto tex = std::make_shared<Eng::Texture2D>(pRenderTexture->width(), pRenderTexture->height(), Eng::TextureFormat::ARGB32, false);
    // ReadPixels takes its pixels from the active target, so pRenderTexture must be active during
    // the read; the previous one is kept to be put back.
    Eng::RenderTexture* previous = Eng::RenderTexture::active();
    Eng::RenderTexture::SetActive(pRenderTexture);
    tex->ReadPixels(Eng::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), 0, 0);
    tex->Apply();
    Eng::RenderTexture::SetActive(previous);
    return tex;
}

std::shared_ptr<Eng::Sprite> TextureUtil::RenderTextureToSprite(Eng::RenderTexture* pRenderTexture) {
    // A null render texture gives a null texture, which GetSprite turns into a null sprite.
    return GetSprite(RenderTextureToTexture2D(pRenderTexture));
}

std::vector<std::uint8_t> TextureUtil::RenderTextureToPNG(Eng::RenderTexture* pRenderTexture) {
    auto tex = RenderTextureToTexture2D(pRenderTexture);
    return tex ? tex->EncodeToPNG() : std::vector<std::uint8_t>{};
}

} // namespace Lorq
