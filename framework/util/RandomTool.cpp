#include "framework/util/RandomTool.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

#include "engine/base/UniformDraw.h"
#include "framework/util/NumberChoose.h"

namespace Lorq {

std::mt19937& RandomTool::Source() {
    // Starts from std::random_device on first use; Seed replaces that state with a repeatable one.
    static std::mt19937 source(std::random_device{}());
    return source;
}

void RandomTool::Seed(std::uint32_t pSeed) { Source().seed(pSeed); }

int RandomTool::Range(int pMin, int pMax) {
    if (pMin == pMax) return pMin;
    if (pMin > pMax) return static_cast<int>(Eng::UniformDraw::Int(Source(), pMax + 1, pMin));
    return static_cast<int>(Eng::UniformDraw::Int(Source(), pMin, pMax - 1));
}

float RandomTool::Range(float pMin, float pMax) {
    if (pMin > pMax) std::swap(pMin, pMax);
    if (pMin == pMax) return pMin;
    const float u = static_cast<float>(Source()() - Source().min()) / static_cast<float>(Source().max() - Source().min());
    // Float rounding can carry the sum just past a bound.
    return std::clamp(pMin + (pMax - pMin) * u, pMin, pMax);
}

int RandomTool::RandomWeight(std::span<const int> pWeight) {
    if (pWeight.empty()) TLogger::ToEx("RandomWeight: no weights to choose from.");
    std::int64_t sum = 0;
    for (int w : pWeight) sum += w;
    if (sum <= 0) return 0;
    // Draw r in [1, sum] and return the first index whose running sum reaches it.
    const std::int64_t r = Eng::UniformDraw::Int(Source(), 1, sum);
    std::int64_t running = 0;
    for (size_t i = 0; i < pWeight.size(); ++i) {
        running += pWeight[i];
        if (running >= r) return static_cast<int>(i);
    }
    return 0;
}

bool RandomTool::HalfWeight() { return RandomWeight(sHalfWeight) == 0; }

bool RandomTool::RateWeight(int pLeft, int pRight) {
    sTempWeight[0] = pLeft;
    // The second weight is the remainder: 3 out of 10 becomes {3, 7}, a chance of 0.3 for index 0.
    sTempWeight[1] = pRight - pLeft;
    return RandomWeight(sTempWeight) == 0;
}

std::string RandomTool::RandomGUID() {
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t word = Source()();
        for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

int RandomTool::RandomToId(const ExList<int>& pWeight, const ExList<int>& pIds) {
    const int count = pWeight.Count();
    if (count == 0 || count != pIds.Count())
        TLogger::ToEx(fmt::format("RandomToId: {} weights for {} ids; both must be the same, non-zero count.", count, pIds.Count()));
    // Shuffle the (weight, id) pairs through the shared picker, then choose by weight.
    NumberChoose::SetShareRange(0, count);
    ExList<int> weights(count);
    ExList<int> ids(count);
    for (int i = 0; i < count; ++i) {
        const int index = NumberChoose::SharePick();
        weights.Add(pWeight[index]);
        ids.Add(pIds[index]);
    }
    return ids[RandomWeight(weights)];
}

void RandomTool::RandomList(ExList<int>& pList) {
    const int count = pList.Count();
    // Each place swaps with itself or a later one, never an earlier one, which keeps all orders
    // equally likely.
    for (int i = 0; i < count; ++i) std::swap(pList[i], pList[Range(i, count)]);
}

} // namespace Lorq
