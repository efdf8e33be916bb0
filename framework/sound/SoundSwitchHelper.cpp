/*
 * Keeps an in-memory copy of the sound switches in front of the stored preferences: a lookup fills
 * a missing entry on demand, and a change goes to both.
 */
#include "framework/sound/SoundSwitchHelper.h"

#include <fmt/format.h>

#include "framework/persistence/PersistHelper.h"

namespace Lorq {

void SoundSwitchHelper::Init() {
    sSoundSwitcher.Clear();
    for (SoundType type : {SoundType::None, SoundType::Bg, SoundType::UI, SoundType::Effect, SoundType::Skill}) LoadEachSoundObj(type);
}

void SoundSwitchHelper::LoadEachSoundObj(SoundType pType) {
    const std::string key = GetKey(pType);
    // Once a key exists, a value other than 1 reads as off, not just 0.
    const bool isOn = !PersistHelper::HasKey(key) || PersistHelper::GetInt(key) == 1;
    sSoundSwitcher.Set(pType, isOn);
}

bool SoundSwitchHelper::Switch(SoundType pType) {
    if (!sSoundSwitcher.ContainsKey(pType)) LoadEachSoundObj(pType);
    return sSoundSwitcher.At(pType);
}

void SoundSwitchHelper::SwitchSound(SoundType pType, bool pIsOn) {
    // Switch loads a missing entry first, so this compares with the stored value and skips
    // needless writes.
    if (Switch(pType) == pIsOn) return;
    sSoundSwitcher.Set(pType, pIsOn);
    PersistHelper::SetInt(GetKey(pType), pIsOn ? 1 : 0);
}

bool SoundSwitchHelper::IsOn(SoundType pType) {
    if (!Switch(SoundType::None)) return false;
    return Switch(pType);
}

std::string SoundSwitchHelper::GetKey(SoundType pType) { return fmt::format("{0}_{1}", kSoundPersitKey, SoundTypeName(pType)); }

} // namespace Lorq
