#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Texture2D.h"

namespace Eng {

// A decoded image (sprite or texture kind). Its pixels live in one texture that every sprite,
// window and material made from the asset shares, so an image is held (and uploaded) once
// however many objects show it.
class ImageAsset : public Asset {
public:
    // pPixels: RGBA, 8 bits a channel, rows top to bottom (image-file order).
    ImageAsset(std::string pName, AssetKind pKind, int pWidth, int pHeight, const std::vector<std::uint8_t>& pPixels);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // The pixels as RGBA bytes, top row first (a copy); empty once the asset is unloaded.
    std::vector<std::uint8_t> pixels() const;
    bool isSprite() const { return kind() == AssetKind::Sprite; }
    // The shared texture of the image, named after it; null once the asset is unloaded. Holders
    // keep it after an unload, as they kept their own copies before.
    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }

protected:
    void FreePayload() override {
        mTexture.reset();
        mWidth = mHeight = 0;
    }

private:
    int mWidth;
    int mHeight;
    std::shared_ptr<Texture2D> mTexture;
};

} // namespace Eng
