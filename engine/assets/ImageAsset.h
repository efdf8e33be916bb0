#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Eng {

// A decoded image (sprite or texture kind): RGBA, 8 bits a channel, rows top to bottom.
class ImageAsset : public Asset {
public:
    ImageAsset(std::string pName, AssetKind pKind, int pWidth, int pHeight, std::vector<std::uint8_t> pPixels)
        : Asset(std::move(pName), pKind), mWidth(pWidth), mHeight(pHeight), mPixels(std::move(pPixels)) {}

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<std::uint8_t>& pixels() const { return mPixels; }
    bool isSprite() const { return kind() == AssetKind::Sprite; }

protected:
    void FreePayload() override {
        std::vector<std::uint8_t>().swap(mPixels);
        mWidth = mHeight = 0;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
};

} // namespace Eng
