#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace Eng {

// A rectangle of a texture with a pivot, drawn by images and sprite renderers.
class Sprite {
public:
    // pRect in texture pixels (lower-left origin), pPivot normalised within pRect, pBorder the
    // sliced images' fixed edges in pixels (left, bottom, right, top). Null (and logged) when the
    // texture is missing or the rectangle is not inside it; a border that does not fit the
    // rectangle is clamped into it (and logged).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> pTexture, const Rect& pRect, Vector2 pPivot,
                                          float pPixelsPerUnit = 100.0f, Vector4 pBorder = {});
    // A copy of pSprite with another border (the texture is shared).
    static std::shared_ptr<Sprite> WithBorder(const Sprite& pSprite, Vector4 pBorder);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    Rect rect() const { return mRect; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return Vector2::Scale(mRect.size(), mPivot); }
    Vector2 normalizedPivot() const { return mPivot; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // Size in world units.
    Vector2 size() const { return mRect.size() / mPixelsPerUnit; }
    // The fixed edges of a sliced image in pixels: left (x), bottom (y), right (z), top (w).
    Vector4 border() const { return mBorder; }
    bool hasBorder() const { return mBorder != Vector4{}; }
    // Texture coordinates (0..1) of the rectangle (outer) and of the rectangle inside the border
    // (inner), as (left, bottom, right, top).
    Vector4 outerUV() const;
    Vector4 innerUV() const;

private:
    std::shared_ptr<Texture2D> mTexture;
    Rect mRect;
    Vector2 mPivot;
    float mPixelsPerUnit = 100.0f;
    Vector4 mBorder;
};

} // namespace Eng
