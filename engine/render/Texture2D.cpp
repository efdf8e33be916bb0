/*
 * Holds a texture's pixels as one array, bottom row first, and moves them to and from raw bytes,
 * image files and the render target. Bytes that come or go top row first are flipped row by row on
 * the way. SetPixel, SetPixels32 and ReadPixels change the array only, so Apply must follow before
 * renderers see a new version; LoadImage, Reinitialize and FromRGBA, when given bytes, call it
 * themselves.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Eng {

namespace {

// Brings a coordinate into 0..pSize - 1. With size 4, Clamp turns -1 into 0 and 5 into 3, while
// Repeat turns them into 3 and 1; the remainder of a negative number is negative in C++, hence the
// added pSize. pSize must be above 0, so callers test for an empty texture first.
int Wrap(int pValue, int pSize, TextureWrapMode pMode) {
    if (pMode == TextureWrapMode::Clamp) return std::clamp(pValue, 0, pSize - 1);
    const int m = pValue % pSize;
    return m < 0 ? m + pSize : m;
}

// The write callback for stb_image_write, which may hand over a file in several pieces; each is
// added at the end of the vector in pContext.
void AppendBytes(void* pContext, void* pData, int pSize) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(pContext);
    const auto* bytes = static_cast<const std::uint8_t*>(pData);
    out->insert(out->end(), bytes, bytes + pSize);
}

} // namespace

std::uint64_t Texture2D::NextUploadId() {
    // Atomic, so textures constructed on different threads still get different numbers.
    static std::atomic<std::uint64_t> sNext{1};
    return sNext++;
}

// Negative sizes count as 0 and leave an empty pixel array, which the pixel accessors and encoders
// test for. mFormat has to be set before mPixels, because Stored reads it to choose the fill:
// transparent black, or opaque black for RGB24.
Texture2D::Texture2D(int pWidth, int pHeight, TextureFormat pFormat, bool pMipChain)
    : mWidth(std::max(pWidth, 0)),
      mHeight(std::max(pHeight, 0)),
      mFormat(pFormat),
      mMipChain(pMipChain),
      mPixels(static_cast<size_t>(mWidth) * mHeight, Stored({0, 0, 0, 0})) {
    if (pWidth <= 0 || pHeight <= 0)
        Log::Error("Texture2D: size " + std::to_string(pWidth) + " x " + std::to_string(pHeight) + " is empty.");
}

std::shared_ptr<Texture2D> Texture2D::FromRGBA(int pWidth, int pHeight, const std::uint8_t* pBytes, bool pTopRowFirst) {
    auto tex = std::make_shared<Texture2D>(pWidth, pHeight, TextureFormat::RGBA32);
    // Without bytes the texture stays blank at the requested size, and its version is not raised.
    if (!pBytes) return tex;
    for (int row = 0; row < tex->mHeight; ++row) {
        // With a height of 4, the first row given lands in row 3 when the top row comes first.
        const int y = pTopRowFirst ? tex->mHeight - 1 - row : row;
        std::memcpy(&tex->mPixels[static_cast<size_t>(y) * tex->mWidth], pBytes + static_cast<size_t>(row) * tex->mWidth * 4,
                    static_cast<size_t>(tex->mWidth) * 4);
    }
    tex->Apply();
    return tex;
}

// Keeps the rule that RGB24 pixels are opaque by forcing alpha to 255 on the way in, so readers
// need no test of the format.
Color32 Texture2D::Stored(Color32 pColor) const {
    if (mFormat == TextureFormat::RGB24) pColor.a = 255;
    return pColor;
}

int Texture2D::Index(int pX, int pY) const { return Wrap(pY, mHeight, wrapMode) * mWidth + Wrap(pX, mWidth, wrapMode); }

Color32 Texture2D::GetPixel32(int pX, int pY) const {
    if (mPixels.empty()) return {0, 0, 0, 0};
    return mPixels[Index(pX, pY)];
}

Color Texture2D::GetPixel(int pX, int pY) const { return Color(GetPixel32(pX, pY)); }

void Texture2D::SetPixel(int pX, int pY, Color pColor) {
    if (mPixels.empty()) return;
    mPixels[Index(pX, pY)] = Stored(Color32(pColor));
}

Color Texture2D::GetPixelBilinear(float pU, float pV) const {
    if (mPixels.empty()) return Color::clear();
    // Moves from texel centres to pixel indices: on a width of 4, pU = 0.5 gives 1.5, an even
    // blend of columns 1 and 2.
    const float fx = pU * mWidth - 0.5f, fy = pV * mHeight - 0.5f;
    // Floor, not a plain cast, which would round -0.5 up to 0 and make the fraction negative. At
    // pU = 0 the left column is -1, which the wrap mode resolves to column 0 or the last one.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pPixels) {
    // A wrong count is refused before anything is written, so the old pixels stay whole.
    if (pPixels.size() != mPixels.size()) {
        Log::Error("Texture2D.SetPixels32: " + std::to_string(pPixels.size()) + " pixels given, the texture has " +
                   std::to_string(mPixels.size()) + ".");
        return false;
    }
    for (size_t i = 0; i < pPixels.size(); ++i) mPixels[i] = Stored(pPixels[i]);
    return true;
}

void Texture2D::Reinitialize(int pWidth, int pHeight, TextureFormat pFormat) {
    mWidth = std::max(pWidth, 0);
    mHeight = std::max(pHeight, 0);
    mFormat = pFormat;
    // The upload id stays the same; only the version raised by Apply tells renderers that size and
    // content changed.
    mPixels.assign(static_cast<size_t>(mWidth) * mHeight, Stored({0, 0, 0, 0}));
    Apply();
}

void Texture2D::ReadPixels(const Rect& pSource, int pDestX, int pDestY) {
    Renderer* target = RenderTexture::active() ? &RenderTexture::active()->renderer() : &Renderer::screen();
    const int sx = static_cast<int>(std::lround(pSource.x)), sy = static_cast<int>(std::lround(pSource.y));
    const int sw = static_cast<int>(std::lround(pSource.width)), sh = static_cast<int>(std::lround(pSource.height));
    // The part that lies inside both the target and this texture.
    const int x0 = std::max({sx, 0, sx - pDestX}), y0 = std::max({sy, 0, sy - pDestY});
    // The last term is the source column that would land just past the texture's right edge.
    // Reading 20 columns from 10 to pDestX = -5 in a texture 8 wide gives x0 = 15 and x1 = 23 if
    // the target is wide enough, and those fill columns 0 to 7.
    const int x1 = std::min({sx + sw, target->width(), sx + mWidth - pDestX});
    const int y1 = std::min({sy + sh, target->height(), sy + mHeight - pDestY});
    if (x0 != sx || y0 != sy || x1 != sx + sw || y1 != sy + sh)
        Log::Error("Texture2D.ReadPixels: the area (" + std::to_string(sx) + ", " + std::to_string(sy) + ", " + std::to_string(sw) + ", " +
                   std::to_string(sh) + ") reaches outside the " + std::to_string(target->width()) + " x " +
                   std::to_string(target->height()) + " target or the " + std::to_string(mWidth) + " x " + std::to_string(mHeight) +
                   " texture; only the part inside is read.");
    if (x1 <= x0 || y1 <= y0) return;
    const std::vector<Color32> read = target->ReadPixels(x0, y0, x1 - x0, y1 - y0);
    if (read.empty()) return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            mPixels[static_cast<size_t>(y - sy + pDestY) * mWidth + (x - sx + pDestX)] = Stored(
                read[static_cast<size_t>(y - y0) * (x1 - x0) + (x - x0)]);
}

bool Texture2D::LoadImage(const std::uint8_t* pData, std::size_t pSize) {
    DecodedImage image;
    std::string error;
    // Decoded into a local image first, so that a failure leaves the present pixels, size and
    // format untouched.
    if (!ImageCodec::Decode(pData, pSize, image, error)) {
        Log::Error("Texture2D.LoadImage: " + error + ".");
        return false;
    }
    mWidth = image.width;
    mHeight = image.height;
    mFormat = image.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    mPixels.resize(static_cast<size_t>(mWidth) * mHeight);
    for (int row = 0; row < mHeight; ++row)
        std::memcpy(&mPixels[static_cast<size_t>(mHeight - 1 - row) * mWidth], &image.rgba[static_cast<size_t>(row) * mWidth * 4],
                    static_cast<size_t>(mWidth) * 4);
    Apply();
    return true;
}

std::vector<std::uint8_t> Texture2D::ToRGBATopDown() const {
    std::vector<std::uint8_t> out(mPixels.size() * 4);
    for (int row = 0; row < mHeight; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * mWidth * 4], &mPixels[static_cast<size_t>(mHeight - 1 - row) * mWidth],
                    static_cast<size_t>(mWidth) * 4);
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (mPixels.empty()) {
        Log::Error("Texture2D.EncodeToPNG: the texture is empty.");
        return out;
    }
    std::vector<std::uint8_t> rows = ToRGBATopDown();
    int channels = 4;
    if (mFormat == TextureFormat::RGB24) {
        // No alpha: write three channels.
        for (size_t i = 0, j = 0; i < rows.size(); i += 4, j += 3) {
            // Packs in place: the write position j never passes the read position i, so no byte is
            // overwritten before it is read. Pixel 2 moves from bytes 8..10 to 6..8.
            rows[j] = rows[i];
            rows[j + 1] = rows[i + 1];
            rows[j + 2] = rows[i + 2];
        }
        channels = 3;
    }
    // The last argument is the row stride in bytes, which shrinks with the channel count because
    // the rows were packed without gaps.
    if (!stbi_write_png_to_func(&AppendBytes, &out, mWidth, mHeight, channels, rows.data(), mWidth * channels)) {
        Log::Error("Texture2D.EncodeToPNG: encoding failed.");
        // Drops anything already written, so an empty result means failure to the caller.
        out.clear();
    }
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int pQuality) const {
    std::vector<std::uint8_t> out;
    if (mPixels.empty()) {
        Log::Error("Texture2D.EncodeToJPG: the texture is empty.");
        return out;
    }
    const std::vector<std::uint8_t> rows = ToRGBATopDown();
    // All four channels are passed even for RGB24, since the JPG writer ignores alpha. Quality
    // outside 1..100 is clamped.
    if (!stbi_write_jpg_to_func(&AppendBytes, &out, mWidth, mHeight, 4, rows.data(), std::clamp(pQuality, 1, 100))) {
        Log::Error("Texture2D.EncodeToJPG: encoding failed.");
        out.clear();
    }
    return out;
}

} // namespace Eng
