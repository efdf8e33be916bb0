#pragma once
#include <cstdint>
#include <string>

#include "game/FruitType.h"

namespace ZK::Fruit::Vimble {

// The field's sounds, chosen by the fruit: a merge by the kind it makes, a landing by the kind
// that lands, a pop by the kind a bomb explodes. Each plays a few percent higher or lower so that
// repeats do not sound mechanical, on a source of its own seeded per round (the game's random
// source is untouched, so rounds play as before). A bundle without the per-kind clips plays the
// clips the game always had: "merge2", "hit" and "boom".
class FruitSounds {
public:
    static constexpr float kPitchStep = 0.005f; // variants per clip stay few: 13 in all
    static constexpr int kPitchSteps = 6;       // up to 3% either way

    static void NewRound(std::uint32_t pSeed);
    static void Merge(FruitType pMade);
    static void MergeTop(); // the two largest vanish
    static void Land(FruitType pKind);
    static void Pop(FruitType pKind);

    static std::string ClipName(const char* pBase, FruitType pKind);
    static float NextPitch();

private:
    static inline std::uint32_t sState = 1;
};

} // namespace ZK::Fruit::Vimble
