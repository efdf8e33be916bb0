#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "ThreadCpuClock.h"

namespace LorqBench {

// What software drawing cannot beat: one full-screen RGBA pass at 720 x 1280 reads and writes every
// pixel once, which costs at least as long as copying the screen with memcpy. The bandwidth is
// measured with a copy far larger than the caches, best of a few tries (the machine is shared).
struct DrawFloor {
    static constexpr std::size_t kScreenBytes = 720u * 1280u * 4u;
    double copyBytesPerSecond = 0; // bytes copied a second (each read once and written once)

    double passMicroseconds() const { return copyBytesPerSecond > 0 ? 1e6 * kScreenBytes / copyBytesPerSecond : 0; }
    double Passes(double pMicroseconds) const { return passMicroseconds() > 0 ? pMicroseconds / passMicroseconds() : 0; }

    static DrawFloor Measure() {
        constexpr std::size_t kBytes = 256u << 20;
        std::vector<unsigned char> from(kBytes, 1), to(kBytes, 2);
        double best = 1e30;
        for (int i = 0; i < 5; ++i) {
            const double start = ThreadCpuSeconds();
            std::memcpy(to.data(), from.data(), kBytes);
            best = std::min(best, ThreadCpuSeconds() - start);
            from[static_cast<std::size_t>(i) * 4096] = to[kBytes - 1 - static_cast<std::size_t>(i)]; // keeps the copies observable
        }
        DrawFloor floor;
        floor.copyBytesPerSecond = best > 0 ? static_cast<double>(kBytes) / best : 0;
        return floor;
    }
};

} // namespace LorqBench
