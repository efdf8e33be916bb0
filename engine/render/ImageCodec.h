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
    bool hasAlpha = false;  // the source had an alpha channel or a colour key
    std::vector<std::uint8_t> rgba;
};

// PNG and JPG decoding through SDL_image. The declared size is read from the file's header first,
// so an image claiming more than kMaxSide pixels a side is refused before anything is allocated.
class ImageCodec {
public:
    static constexpr int kMaxSide = 8192;

    static bool Decode(const std::uint8_t* pData, std::size_t pSize, DecodedImage& pOut, std::string& pError);
    // Width and height from a PNG or JPG header; false when the header cannot be read.
    static bool PeekSize(const std::uint8_t* pData, std::size_t pSize, int& pWidth, int& pHeight);
};

} // namespace Eng
