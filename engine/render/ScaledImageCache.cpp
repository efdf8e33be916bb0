#include "engine/render/ScaledImageCache.h"

#include <algorithm>

namespace Eng {

namespace {
// A stretch is made after this many frames at one size and version; one that changed this often
// is never made.
constexpr int kSteadyFrames = 30;
constexpr int kChangesOfAnAnimation = 3;
} // namespace

const PixelSource* ScaledImageCache::Get(std::uint64_t pId, unsigned pVersion, const PixelSource& pSource, const PixelRect& pFrom,
                                         int pWidth, int pHeight) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
        return e.id == pId && e.from.x == pFrom.x && e.from.y == pFrom.y && e.from.w == pFrom.w && e.from.h == pFrom.h;
    });
    if (it == mEntries.end()) {
        it = mEntries.emplace(mEntries.end());
        it->id = pId;
        it->from = pFrom;
        it->version = pVersion;
        it->width = pWidth;
        it->height = pHeight;
    }
    it->lastUsed = mFrame;
    if (it->version != pVersion || it->width != pWidth || it->height != pHeight) {
        mBytes -= it->pixels.size() * 4;
        it->pixels = {};
        it->version = pVersion;
        it->width = pWidth;
        it->height = pHeight;
        it->steadyFrames = 0;
        ++it->changes;
        return nullptr;
    }
    if (!it->pixels.empty()) return &it->view;
    if (it->changes >= kChangesOfAnAnimation || ++it->steadyFrames < kSteadyFrames) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight) * 4;
    if (mBytes + bytes > mBudgetBytes) return nullptr;
    it->pixels.resize(static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight));
    // Sampled as a replacing copy: the stretch holds the sampled pixels themselves.
    mScaler.SetTarget({reinterpret_cast<std::uint8_t*>(it->pixels.data()), pWidth, pHeight, static_cast<std::ptrdiff_t>(pWidth) * 4});
    PixelSource replacing = pSource;
    replacing.opaque = true;
    if (!mScaler.Copy(replacing, pFrom, {0, 0, pWidth, pHeight}, {255, 255, 255, 255}, SoftwareRaster::Filter::Linear)) {
        it->pixels = {};
        it->changes = kChangesOfAnAnimation; // not one to keep
        return nullptr;
    }
    mBytes += bytes;
    it->view = {reinterpret_cast<const std::uint8_t*>(it->pixels.data()), pWidth, pHeight, static_cast<std::ptrdiff_t>(pWidth) * 4,
                pSource.opaque};
    return &it->view;
}

void ScaledImageCache::Sweep(std::int64_t pKeepFrames) {
    ++mFrame;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (mFrame - it->lastUsed > pKeepFrames) {
            mBytes -= it->pixels.size() * 4;
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Eng
