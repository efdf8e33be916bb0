#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

using TextureCallback = std::function<void(std::shared_ptr<Eng::Texture2D>)>;

// Texture scaling, sprites over textures, screenshots and render-texture read-back.
class TextureUtil {
public:
    // A pWeight x pHeight copy in the source's format without mip-maps, sampled bilinearly at
    // (x / width, y / height). Null (logged) for a missing source or an empty size.
    static std::shared_ptr<Eng::Texture2D> ScaleTexture(const Eng::Texture2D* pSource, int pWeight, int pHeight);
    // A sprite over the whole texture with its pivot in the middle; null for null.
    static std::shared_ptr<Eng::Sprite> GetSprite(const std::shared_ptr<Eng::Texture2D>& pTex);
    // A texture decoded from PNG or JPG bytes; null for null data, and (logged) for bytes that
    // do not decode.
    static std::shared_ptr<Eng::Texture2D> ByteToTexture(const std::vector<std::uint8_t>* pData);

    // At the end of this frame, the whole screen read into a new texture, handed to pAction.
    static void ScreenCapture(TvGameAction<std::shared_ptr<Eng::Texture2D>>& pAction);
    static void ScreenCapture(TextureCallback pAction);
    // The same for any rectangle of the screen (pixels, lower-left origin).
    static void GetTexture2DFromScreen(TvGameAction<std::shared_ptr<Eng::Texture2D>>& pAction, Eng::Rect pRect);
    static void GetTexture2DFromScreen(TextureCallback pAction, Eng::Rect pRect);

    // A new ARGB32 texture of the render texture's size holding its pixels; null for null. The
    // active render target is restored afterwards.
    static std::shared_ptr<Eng::Texture2D> RenderTextureToTexture2D(Eng::RenderTexture* pRenderTexture);
    static std::shared_ptr<Eng::Sprite> RenderTextureToSprite(Eng::RenderTexture* pRenderTexture);
    // Empty for null.
    static std::vector<std::uint8_t> RenderTextureToPNG(Eng::RenderTexture* pRenderTexture);
};

} // namespace Lorq
