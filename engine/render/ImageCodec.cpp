#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <mutex>

namespace Eng {

namespace {
std::uint32_t Be(const std::uint8_t* p, int pBytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < pBytes; ++i) v = (v << 8) | p[i];
    return v;
}
} // namespace

bool ImageCodec::PeekSize(const std::uint8_t* p, std::size_t pSize, int& pWidth, int& pHeight) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (pSize >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        pWidth = static_cast<int>(std::min<std::uint32_t>(Be(p + 16, 4), 0x7FFFFFFF));
        pHeight = static_cast<int>(std::min<std::uint32_t>(Be(p + 20, 4), 0x7FFFFFFF));
        return true;
    }
    if (pSize >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        // Walk the JPEG markers to the first start-of-frame.
        std::size_t at = 2;
        while (at + 4 <= pSize) {
            if (p[at] != 0xFF) return false;
            const std::uint8_t marker = p[at + 1];
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const std::size_t length = Be(p + at + 2, 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > pSize) return false;
                pHeight = static_cast<int>(Be(p + at + 5, 2));
                pWidth = static_cast<int>(Be(p + at + 7, 2));
                return true;
            }
            if (length < 2) return false;
            at += 2 + length;
        }
    }
    return false;
}

bool ImageCodec::Decode(const std::uint8_t* pData, std::size_t pSize, DecodedImage& pOut, std::string& pError) {
    static std::once_flag sInit;
    std::call_once(sInit, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    if (!pData || pSize == 0) {
        pError = "no image data";
        return false;
    }
    int width = 0, height = 0;
    if (PeekSize(pData, pSize, width, height) && (width > kMaxSide || height > kMaxSide)) {
        pError = "the image claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                 std::to_string(kMaxSide) + " a side";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(pData, static_cast<int>(pSize));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        pError = std::string("the data does not decode as an image (") + IMG_GetError() + ")";
        return false;
    }
    pOut.hasAlpha = loaded->format->Amask != 0 || SDL_HasColorKey(loaded) == SDL_TRUE;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        pError = std::string("the image cannot be converted (") + SDL_GetError() + ")";
        return false;
    }
    pOut.width = rgba->w;
    pOut.height = rgba->h;
    pOut.rgba.resize(static_cast<std::size_t>(pOut.width) * pOut.height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < pOut.height; ++row)
        std::memcpy(pOut.rgba.data() + static_cast<std::size_t>(row) * pOut.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(pOut.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace Eng
