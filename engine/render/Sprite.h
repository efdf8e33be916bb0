#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace Eng {

// A rectangle of a texture with a pivot, drawn by images and sprite renderers.
class Sprite {
public:
    // pRect in texture pixels (lower-left origin), pPivot normalised within pRect. Null (and
    // logged) when the texture is missing or the rectangle is not inside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> pTexture, const Rect& pRect, Vector2 pPivot,
                                          float pPixelsPerUnit = 100.0f);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    Rect rect() const { return mRect; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return Vector2::Scale(mRect.size(), mPivot); }
    Vector2 normalizedPivot() const { return mPivot; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // Size in world units.
    Vector2 size() const { return mRect.size() / mPixelsPerUnit; }

private:
    std::shared_ptr<Texture2D> mTexture;
    Rect mRect;
    Vector2 mPivot;
    float mPixelsPerUnit = 100.0f;
};

} // namespace Eng
