#include "engine/render/ScaledImageCache.h"

#include <algorithm>

namespace Eng {

namespace {
// A stretch is made once it was drawn at one size and version in this many frames in a row, so
// that an animated size (a pulsing button) never is.
constexpr int kSteadyFrames = 30;
} // namespace

const PixelSource* ScaledImageCache::Get(std::uint64_t pId, unsigned pVersion, const PixelSource& pSource, const PixelRect& pFrom,
                                         int pWidth, int pHeight) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
        return e.id == pId && e.from.x == pFrom.x && e.from.y == pFrom.y && e.from.w == pFrom.w && e.from.h == pFrom.h &&
            e.width == pWidth && e.height == pHeight;
    });
    if (it == mEntries.end()) {
        it = mEntries.emplace(mEntries.end());
        it->id = pId;
        it->from = pFrom;
        it->version = pVersion;
        it->width = pWidth;
        it->height = pHeight;
        it->lastUsed = mFrame - 2; // not drawn last frame
    }
    if (it->version != pVersion) { // the texture changed: start again
        mBytes -= it->pixels.size() * 4;
        it->pixels = {};
        it->version = pVersion;
        it->steadyFrames = 0;
    }
    if (it->lastUsed != mFrame) {
        it->steadyFrames = it->lastUsed == mFrame - 1 ? it->steadyFrames + 1 : 1;
        it->lastUsed = mFrame;
    }
    if (!it->pixels.empty()) return &it->view;
    if (it->steadyFrames < kSteadyFrames) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight) * 4;
    if (mBytes + bytes > mBudgetBytes) return nullptr;
    it->pixels.resize(static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight));
    // Sampled as a replacing copy: the stretch holds the sampled pixels themselves.
    mScaler.SetTarget({reinterpret_cast<std::uint8_t*>(it->pixels.data()), pWidth, pHeight, static_cast<std::ptrdiff_t>(pWidth) * 4});
    PixelSource replacing = pSource;
    replacing.opaque = true;
    if (!mScaler.Copy(replacing, pFrom, {0, 0, pWidth, pHeight}, {255, 255, 255, 255}, SoftwareRaster::Filter::Linear)) {
        it->pixels = {};
        it->steadyFrames = -(1 << 30); // cannot be sampled here: never again
        return nullptr;
    }
    mBytes += bytes;
    it->view = {reinterpret_cast<const std::uint8_t*>(it->pixels.data()), pWidth, pHeight, static_cast<std::ptrdiff_t>(pWidth) * 4,
                pSource.opaque};
    return &it->view;
}

void ScaledImageCache::Sweep(std::int64_t pKeepFrames) {
    ++mFrame;
    // Stretches not made yet go as soon as a frame skips them; made ones after pKeepFrames.
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const std::int64_t unused = mFrame - 1 - it->lastUsed;
        if (unused > (it->pixels.empty() ? 0 : pKeepFrames)) {
            mBytes -= it->pixels.size() * 4;
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Eng
