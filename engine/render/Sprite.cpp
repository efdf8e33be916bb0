#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace Eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> pTexture, const Rect& pRect, Vector2 pPivot,
                                       float pPixelsPerUnit) {
    if (!pTexture) {
        Log::Error("Sprite.Create: no texture.");
        return nullptr;
    }
    if (pRect.width <= 0 || pRect.height <= 0 || pRect.x < 0 || pRect.y < 0 || pRect.xMax() > pTexture->width() ||
        pRect.yMax() > pTexture->height()) {
        Log::Error(fmt::format("Sprite.Create: the rectangle ({}, {}, {}, {}) is not inside the {} x {} texture.", pRect.x,
                               pRect.y, pRect.width, pRect.height, pTexture->width(), pTexture->height()));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = pTexture->name;
    sprite->mTexture = std::move(pTexture);
    sprite->mRect = pRect;
    sprite->mPivot = pPivot;
    sprite->mPixelsPerUnit = pPixelsPerUnit > 0 ? pPixelsPerUnit : 100.0f;
    return sprite;
}

} // namespace Eng
