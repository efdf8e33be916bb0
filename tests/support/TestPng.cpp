/*
 * Fills an RGBA buffer with one colour and has stb_image_write encode it as a PNG in memory.
 */
#include "support/TestPng.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace LorqTest {

std::string SolidPng(int pWidth, int pHeight, unsigned pRgba) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pWidth) * pHeight * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red sits in the top byte: 0xFF800040 gives 255, 128, 0, 64.
        pixels[i] = static_cast<unsigned char>(pRgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(pRgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(pRgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(pRgba);
    }
    std::string out;
    // The callback appends, so output arriving in several pieces still joins up in order.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, pWidth, pHeight, 4, pixels.data(), pWidth * 4);
    return out;
}

} // namespace LorqTest
