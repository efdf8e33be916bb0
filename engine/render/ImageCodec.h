#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Eng {

// Pixels of a decoded image, rows from the top, 4 bytes (RGBA) a pixel.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // the source had an alpha channel or a colour key
    std::vector<std::uint8_t> rgba;
};

enum class ImageFormat { Unknown, Png, Jpeg, Tga };

// PNG, JPEG and TGA decoding through SDL_image, and nothing else: the format is told by its
// signature (TGA, which has none, by a strictly checked header) and decoded by that format's
// loader only. The declared size is read from the header first, so an image with a zero side or
// more than kMaxSide pixels a side is refused before anything is allocated.
class ImageCodec {
public:
    static constexpr int kMaxSide = 8192;

    static bool Decode(const std::uint8_t* pData, std::size_t pSize, DecodedImage& pOut, std::string& pError);
    // The format and the width and height its header declares; false when the header cannot be read.
    static bool PeekSize(const std::uint8_t* pData, std::size_t pSize, int& pWidth, int& pHeight);
    static bool PeekHeader(const std::uint8_t* pData, std::size_t pSize, ImageFormat& pFormat, int& pWidth, int& pHeight);
};

} // namespace Eng
