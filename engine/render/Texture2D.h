#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Eng {

enum class TextureFormat { RGB24, RGBA32, ARGB32 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A texture with its pixels on the CPU. Pixel (0, 0) is the lower-left corner and rows run
// bottom to top, as in screen space; image files (top row first) are flipped on decode and
// encode. The format decides what is kept: RGB24 has no alpha (always opaque).
class Texture2D {
public:
    Texture2D(int pWidth, int pHeight, TextureFormat pFormat = TextureFormat::RGBA32, bool pMipChain = false);

    // A texture from 8-bit RGBA bytes; pTopRowFirst for bytes in image-file order.
    static std::shared_ptr<Texture2D> FromRGBA(int pWidth, int pHeight, const std::uint8_t* pBytes, bool pTopRowFirst = true);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    TextureFormat format() const { return mFormat; }
    // This engine keeps no mip levels; a requested chain is only remembered.
    int mipmapCount() const { return 1; }
    bool mipChain() const { return mMipChain; }
    // Grows each time the pixels are applied, so that a renderer knows to upload them again.
    unsigned version() const { return mVersion; }
    // Unique among the textures of this run: what renderers key their uploaded copies by.
    std::uint64_t uploadId() const { return mUploadId; }

    // Coordinates outside the texture are clamped or repeated by the wrap mode.
    Color GetPixel(int pX, int pY) const;
    Color32 GetPixel32(int pX, int pY) const;
    void SetPixel(int pX, int pY, Color pColor);
    // Sampled at normalised coordinates with texel centres at (i + 0.5) / size, blending the four
    // nearest pixels.
    Color GetPixelBilinear(float pU, float pV) const;

    const std::vector<Color32>& GetPixels32() const { return mPixels; }
    // Returns false (and logs) when the count is not width × height.
    bool SetPixels32(const std::vector<Color32>& pPixels);
    // Makes the changed pixels visible to renderers.
    void Apply() { ++mVersion; }
    // New size and format; the pixels become transparent black.
    void Reinitialize(int pWidth, int pHeight, TextureFormat pFormat);

    // Copies pSource (pixels, lower-left origin) of the active render target (RenderTexture::active,
    // otherwise the screen) to (pDestX, pDestY). Parts outside the target or this texture are left
    // out and logged.
    void ReadPixels(const Rect& pSource, int pDestX, int pDestY);

    // Image file bytes (PNG or JPG) into this texture, which takes the image's size; RGBA32 for
    // images with alpha, RGB24 for those without. On failure logs, keeps the texture and returns false.
    bool LoadImage(const std::vector<std::uint8_t>& pData) { return LoadImage(pData.data(), pData.size()); }
    bool LoadImage(const std::uint8_t* pData, std::size_t pSize);
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int pQuality = 75) const;

    // Pixels as 8-bit RGBA bytes with the top row first (image-file and SDL order).
    std::vector<std::uint8_t> ToRGBATopDown() const;

private:
    int Index(int pX, int pY) const;
    Color32 Stored(Color32 pColor) const;

    int mWidth = 0, mHeight = 0;
    TextureFormat mFormat = TextureFormat::RGBA32;
    bool mMipChain = false;
    unsigned mVersion = 0;
    std::uint64_t mUploadId = NextUploadId();
    std::vector<Color32> mPixels;

    static std::uint64_t NextUploadId();
};

} // namespace Eng
