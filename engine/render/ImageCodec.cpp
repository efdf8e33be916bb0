/*
 * Recognises PNG, JPEG and TGA data, reads the size its header declares and decodes it to tightly
 * packed RGBA rows. PeekHeader settles the format by signature, with TGA tried last, and the
 * matching Peek helper reads the size. Decode peeks first and refuses a bad size before SDL_image
 * loads anything, then calls that format's loader and compares the surface with the peeked size.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace Eng {

namespace {
// Big-endian: 01 02 gives 0x0102, or 258. The caller makes sure the bytes exist; more than four
// would push the first ones out.
std::uint32_t Be(const std::uint8_t* p, int pBytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < pBytes; ++i) v = (v << 8) | p[i];
    return v;
}
} // namespace

namespace {
std::uint32_t Le(const std::uint8_t* p, int pBytes) {
    std::uint32_t v = 0;
    // Little-endian: 01 02 gives 0x0201, or 513. The cast keeps a fourth byte from being shifted
    // into the sign bit of an int.
    for (int i = 0; i < pBytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

bool PeekPng(const std::uint8_t* p, std::size_t pSize, int& pWidth, int& pHeight) {
    // After the 8 signature bytes and 4 length bytes come the chunk type at 12, the width at 16
    // and the height at 20, so 24 bytes cover them.
    if (pSize < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    // Capped at the largest int, so a side of 0x80000000 is too large for Decode instead of
    // negative.
    pWidth = static_cast<int>(std::min<std::uint32_t>(Be(p + 16, 4), 0x7FFFFFFF));
    pHeight = static_cast<int>(std::min<std::uint32_t>(Be(p + 20, 4), 0x7FFFFFFF));
    return true;
}

// Walks the JPEG markers to the first start-of-frame.
bool PeekJpeg(const std::uint8_t* p, std::size_t pSize, int& pWidth, int& pHeight) {
    std::size_t at = 2;
    while (at + 4 <= pSize) {
        if (p[at] != 0xFF) return false;
        const std::uint8_t marker = p[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = Be(p + at + 2, 2);
        // C4, C8 and CC fall inside the range but start no frame: C4, for one, holds Huffman
        // tables.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Two marker bytes, two length bytes and one of sample precision put the height at
            // offset 5 and the width at 7.
            if (at + 9 > pSize) return false;
            pHeight = static_cast<int>(Be(p + at + 5, 2));
            pWidth = static_cast<int>(Be(p + at + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// TGA has no signature: every field of its 18-byte header must hold a value the format allows,
// and an uncompressed image must fit the data it came with.
bool PeekTga(const std::uint8_t* p, std::size_t pSize, int& pWidth, int& pHeight) {
    if (pSize < 18) return false;
    const std::uint8_t idLength = p[0], mapType = p[1], type = p[2], depth = p[16];
    if (mapType > 1) return false;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
    if ((type == 1 || type == 9) && mapType != 1) return false; // colour-mapped types carry their map
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
    if ((p[17] & 0xC0) != 0) return false; // reserved descriptor bits
    // Entry bits round up to whole bytes: 256 entries of 15 bits take 512 bytes.
    const std::uint64_t mapBytes = mapType ? static_cast<std::uint64_t>(Le(p + 5, 2)) * ((p[7] + 7) / 8) : 0;
    pWidth = static_cast<int>(Le(p + 12, 2));
    pHeight = static_cast<int>(Le(p + 14, 2));
    const std::uint64_t header = 18ull + idLength + mapBytes;
    if (header > pSize) return false;
    // Types from 9 up are run-length coded, so the dimensions do not tell their size. The check
    // before this one keeps the subtraction from wrapping.
    if (type < 9 && static_cast<std::uint64_t>(pWidth) * pHeight * ((depth + 7) / 8) > pSize - header) return false;
    return true;
}
} // namespace

// A signature sets pFormat before the header is read, so false with Png or Jpeg means a known
// format with an unreadable header; Decode picks its message by that. The sizes may be written
// even on false.
bool ImageCodec::PeekHeader(const std::uint8_t* p, std::size_t pSize, ImageFormat& pFormat, int& pWidth, int& pHeight) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    pFormat = ImageFormat::Unknown;
    if (pSize >= 8 && std::memcmp(p, kPng, 8) == 0) {
        pFormat = ImageFormat::Png;
        return PeekPng(p, pSize, pWidth, pHeight);
    }
    if (pSize >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) {
        pFormat = ImageFormat::Jpeg;
        return PeekJpeg(p, pSize, pWidth, pHeight);
    }
    if (PeekTga(p, pSize, pWidth, pHeight)) {
        pFormat = ImageFormat::Tga;
        return true;
    }
    return false;
}

bool ImageCodec::PeekSize(const std::uint8_t* pData, std::size_t pSize, int& pWidth, int& pHeight) {
    ImageFormat format;
    return PeekHeader(pData, pSize, format, pWidth, pHeight);
}

bool ImageCodec::Decode(const std::uint8_t* pData, std::size_t pSize, DecodedImage& pOut, std::string& pError) {
    static std::once_flag sInit;
    std::call_once(sInit, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    if (!pData || pSize == 0) {
        pError = "no image data";
        return false;
    }
    if (pSize > static_cast<std::size_t>(INT32_MAX)) {
        pError = "the image data is too large";
        return false;
    }
    ImageFormat format = ImageFormat::Unknown;
    int width = 0, height = 0;
    if (!PeekHeader(pData, pSize, format, width, height)) {
        pError = format == ImageFormat::Unknown ? "not a PNG, JPEG or TGA image" : "the image header cannot be read";
        return false;
    }
    if (width <= 0 || height <= 0) {
        pError = "the image claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels: a side is zero";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        pError = "the image claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
            std::to_string(kMaxSide) + " a side";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(pData, static_cast<int>(pSize));
    if (!rw) {
        pError = std::string("the data cannot be read (") + SDL_GetError() + ")";
        return false;
    }
    SDL_Surface* loaded = format == ImageFormat::Png ? IMG_LoadPNG_RW(rw)
        : format == ImageFormat::Jpeg                ? IMG_LoadJPG_RW(rw)
                                                     : IMG_LoadTGA_RW(rw);
    SDL_RWclose(rw); // the typed loaders leave the stream open
    if (!loaded) {
        pError = std::string("the data does not decode as an image (") + IMG_GetError() + ")";
        return false;
    }
    // The kMaxSide check saw the header's numbers alone, so a surface of another size has not
    // passed it.
    if (loaded->w != width || loaded->h != height) {
        SDL_FreeSurface(loaded);
        pError = "the decoded image does not have the size its header declares";
        return false;
    }
    // Asked before the conversion, because RGBA32 has an alpha mask whatever the source had.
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
    // A surface row may be padded, so pitch can exceed width * 4; copying row by row drops the
    // padding.
    for (int row = 0; row < pOut.height; ++row)
        std::memcpy(pOut.rgba.data() + static_cast<std::size_t>(row) * pOut.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(pOut.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace Eng
