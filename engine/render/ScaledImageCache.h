#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace Eng {

// Bilinear stretches of textures as they were last drawn, so that an image drawn every frame at
// the same size (a backdrop, a wall, a button) is sampled once and then only copied. One entry a
// texture (its upload id) and source rectangle, in SoftwareRaster's pixel layout, made once the
// drawn size and the texture's version have held for a while; an image whose size keeps changing
// (a pulsing button) is never kept, so that it costs no memory churn. What goes undrawn for a
// while is dropped, and the whole stays under a byte budget (beyond it, stretches are drawn
// without keeping them).
class ScaledImageCache {
public:
    explicit ScaledImageCache(std::size_t pBudgetBytes) : mBudgetBytes(pBudgetBytes) {}

    // The stretch of pFrom of pSource to pWidth x pHeight; null when it is not kept (yet), and the
    // caller samples it itself.
    const PixelSource* Get(std::uint64_t pId, unsigned pVersion, const PixelSource& pSource, const PixelRect& pFrom, int pWidth,
                           int pHeight);
    // Once a frame: forgets the stretches not drawn for pKeepFrames frames.
    void Sweep(std::int64_t pKeepFrames);

    std::size_t bytes() const { return mBytes; }

private:
    struct Entry {
        std::uint64_t id = 0;
        unsigned version = 0;
        PixelRect from;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels; // empty until made
        PixelSource view;
        std::int64_t lastUsed = 0;
        int steadyFrames = 0; // drawn at this size and version
        int changes = 0;      // of size or version since first drawn
    };
    std::vector<Entry> mEntries;
    SoftwareRaster mScaler;
    std::size_t mBudgetBytes;
    std::size_t mBytes = 0;
    std::int64_t mFrame = 0;
};

} // namespace Eng
