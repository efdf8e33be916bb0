#pragma once
#include <cmath>
#include <cstdint>

namespace Eng {

// Uniform numbers from a 32-bit random engine (std::mt19937) that are the same on every standard
// library. The engine's sequence is fixed by the standard, but std::uniform_int_distribution and
// std::uniform_real_distribution are each library's own, so the same seed would play other rounds
// in the browser build (libc++) than on the desktop (libstdc++).
class UniformDraw {
public:
    // pLow to pHigh, both included (pLow <= pHigh). Unbiased: draws below the remainder that the
    // range does not divide evenly are drawn again.
    template <class Engine>
    static std::int64_t Int(Engine& pEngine, std::int64_t pLow, std::int64_t pHigh) {
        const std::uint64_t span = static_cast<std::uint64_t>(pHigh) - static_cast<std::uint64_t>(pLow) + 1;
        if (span != 0 && span <= 0x100000000ULL) {
            const std::uint64_t skip = (0x100000000ULL - span) % span;
            std::uint64_t draw = Bits(pEngine);
            while (draw < skip) draw = Bits(pEngine);
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(pLow) + draw % span);
        }
        // Wider than 32 bits (0: the whole 64-bit range): two draws a number.
        const std::uint64_t skip = span == 0 ? 0 : (0 - span) % span;
        std::uint64_t draw = Bits(pEngine) << 32 | Bits(pEngine);
        while (draw < skip) draw = Bits(pEngine) << 32 | Bits(pEngine);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(pLow) + (span == 0 ? draw : draw % span));
    }

    // From pLow up to, not including, pHigh (pLow < pHigh): 24 random bits, a float's precision.
    template <class Engine>
    static float Float(Engine& pEngine, float pLow, float pHigh) {
        const float unit = static_cast<float>(Bits(pEngine) >> 8) * 0x1p-24f; // [0, 1), exact
        const float value = pLow + (pHigh - pLow) * unit;
        return value < pHigh ? value : std::nextafter(pHigh, pLow);
    }

private:
    template <class Engine>
    static std::uint64_t Bits(Engine& pEngine) {
        static_assert(Engine::min() == 0 && Engine::max() == 0xFFFFFFFFu, "a 32-bit engine such as std::mt19937");
        return static_cast<std::uint64_t>(pEngine());
    }
};

} // namespace Eng
