/*
 * Builds the one texture an image asset holds and reads its pixels back.
 */
#include "engine/assets/ImageAsset.h"

namespace Eng {

ImageAsset::ImageAsset(std::string pName, AssetKind pKind, int pWidth, int pHeight, const std::vector<std::uint8_t>& pPixels)
    : Asset(std::move(pName), pKind), mWidth(pWidth), mHeight(pHeight) {
    // Multiplied as size_t so large sizes do not overflow int; 2 x 2 needs 16 bytes. Bad input
    // gives a 0 x 0 asset without texture.
    if (mWidth <= 0 || mHeight <= 0 || pPixels.size() < static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4) {
        mWidth = mHeight = 0;
        return;
    }
    mTexture = Texture2D::FromRGBA(mWidth, mHeight, pPixels.data());
    mTexture->name = name;
}

std::vector<std::uint8_t> ImageAsset::pixels() const { return mTexture ? mTexture->ToRGBATopDown() : std::vector<std::uint8_t>(); }

} // namespace Eng
