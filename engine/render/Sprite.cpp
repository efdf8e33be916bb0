/*
 * Cuts sprites out of textures: checks the rectangle, fits the border into it, and turns both into
 * texture coordinates on request. Create and WithBorder both pass the border through FitBorder, so
 * innerUV can subtract it without testing it again. The rectangle stays in pixels and is divided
 * by the texture's current size at each call, so the coordinates change if the texture is resized.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace Eng {

namespace {
// Each edge at least 0; left + right within the width and bottom + top within the height.
Vector4 FitBorder(Vector4 pBorder, const Rect& pRect, const std::string& pName) {
    Vector4 b{std::max(0.0f, pBorder.x), std::max(0.0f, pBorder.y), std::max(0.0f, pBorder.z), std::max(0.0f, pBorder.w)};
    // Scales both edges by one factor, which keeps their proportion: 30 and 50 on a width of 40
    // give k = 0.5, so 15 and 25.
    auto fit = [](float& pLow, float& pHigh, float pSize) {
        if (pLow + pHigh <= pSize) return false;
        const float k = pSize / (pLow + pHigh);
        pLow *= k;
        pHigh *= k;
        return true;
    };
    const bool clampedX = fit(b.x, b.z, pRect.width);
    const bool clampedY = fit(b.y, b.w, pRect.height);
    // The comparison with pBorder also catches a negative edge raised to 0, which fit does not
    // report.
    if (clampedX || clampedY || b != pBorder)
        Log::Warning(fmt::format("Sprite \"{}\": the border ({}, {}, {}, {}) does not fit the {} x {} rectangle; clamped.", pName,
                                 pBorder.x, pBorder.y, pBorder.z, pBorder.w, pRect.width, pRect.height));
    return b;
}
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> pTexture, const Rect& pRect, Vector2 pPivot, float pPixelsPerUnit,
                                       Vector4 pBorder) {
    if (!pTexture) {
        Log::Error("Sprite.Create: no texture.");
        return nullptr;
    }
    if (pRect.width <= 0 || pRect.height <= 0 || pRect.x < 0 || pRect.y < 0 || pRect.xMax() > pTexture->width() ||
        pRect.yMax() > pTexture->height()) {
        Log::Error(fmt::format("Sprite.Create: the rectangle ({}, {}, {}, {}) is not inside the {} x {} texture.", pRect.x, pRect.y,
                               pRect.width, pRect.height, pTexture->width(), pTexture->height()));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // Read before the move below, which leaves pTexture null.
    sprite->name = pTexture->name;
    sprite->mTexture = std::move(pTexture);
    sprite->mRect = pRect;
    sprite->mPivot = pPivot;
    // size() divides by this, so zero or less falls back to 100.
    sprite->mPixelsPerUnit = pPixelsPerUnit > 0 ? pPixelsPerUnit : 100.0f;
    sprite->mBorder = FitBorder(pBorder, pRect, sprite->name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::WithBorder(const Sprite& pSprite, Vector4 pBorder) {
    auto sprite = std::make_shared<Sprite>(pSprite);
    sprite->mBorder = FitBorder(pBorder, pSprite.mRect, pSprite.name);
    return sprite;
}

Vector4 Sprite::outerUV() const {
    if (!mTexture || mTexture->width() <= 0 || mTexture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(mTexture->width()), h = static_cast<float>(mTexture->height());
    return {mRect.x / w, mRect.y / h, mRect.xMax() / w, mRect.yMax() / h};
}

Vector4 Sprite::innerUV() const {
    // A 64 x 32 texture with the rectangle (16, 8, 32, 16) and the border (8, 4, 8, 4) gives
    // (0.375, 0.375, 0.625, 0.625); without a usable size the whole texture is returned, avoiding
    // a division by zero.
    if (!mTexture || mTexture->width() <= 0 || mTexture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(mTexture->width()), h = static_cast<float>(mTexture->height());
    return {(mRect.x + mBorder.x) / w, (mRect.y + mBorder.y) / h, (mRect.xMax() - mBorder.z) / w, (mRect.yMax() - mBorder.w) / h};
}

} // namespace Eng
