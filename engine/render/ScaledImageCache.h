#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace Eng {

// Bilinear stretches of textures as they were last drawn, so that an image drawn every frame at
// the same size (a backdrop, a wall, a button) is sampled once and then only copied. Keyed by the
// texture (upload id and version), the source rectangle and the drawn size, in SoftwareRaster's
// pixel layout; made once drawn so in many frames in a row, so that an image whose size keeps
// changing (a pulsing button) is never kept and costs no memory churn. What goes undrawn for a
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
        int steadyFrames = 0; // frames in a row drawn at this version
    };
    std::vector<Entry> mEntries;
    SoftwareRaster mScaler;
    std::size_t mBudgetBytes;
    std::size_t mBytes = 0;
    std::int64_t mFrame = 0;
};

} // namespace Eng
