/*
 * Plays the field's sounds by joining a base name and the fruit's number into a clip name, with
 * the base name passed along beside a varied pitch. Every sound advances the same generator state,
 * so a sound's pitch depends on the round's seed and on how many sounds came before it.
 */
#include "game/FruitSounds.h"

#include "framework/app/TovlinApp.h"
#include "framework/sound/SoundManager.h"

namespace ZK::Fruit::Vimble {

namespace {
constexpr const char* kMerge = "merge2";
constexpr const char* kLand = "hit";
constexpr const char* kPop = "boom";
} // namespace

void FruitSounds::NewRound(std::uint32_t pSeed) { sState = pSeed * 2654435761u + 1; }

float FruitSounds::NextPitch() {
    // A small LCG of our own: the same steps on every platform and standard library.
    sState = sState * 1664525u + 1013904223u;
    // The remainder 0 to 12 becomes a step of -6 to 6, which gives pitches from 0.97 to 1.03.
    const int step = static_cast<int>((sState >> 16) % (2 * kPitchSteps + 1)) - kPitchSteps;
    return 1.0f + static_cast<float>(step) * kPitchStep;
}

std::string FruitSounds::ClipName(const char* pBase, FruitType pKind) {
    return std::string(pBase) + "-" + std::to_string(static_cast<int>(pKind));
}

void FruitSounds::Merge(FruitType pMade) { Lorq::TovlinApp::Sound()->PlayUI(ClipName(kMerge, pMade), {NextPitch(), kMerge}); }

void FruitSounds::MergeTop() { Lorq::TovlinApp::Sound()->PlayUI(std::string(kMerge) + "-top", {NextPitch(), kMerge}); }

void FruitSounds::Land(FruitType pKind) { Lorq::TovlinApp::Sound()->PlayUI(ClipName(kLand, pKind), {NextPitch(), kLand}); }

void FruitSounds::Pop(FruitType pKind) { Lorq::TovlinApp::Sound()->PlaySkill(ClipName(kPop, pKind), {NextPitch(), kPop}); }

} // namespace ZK::Fruit::Vimble
