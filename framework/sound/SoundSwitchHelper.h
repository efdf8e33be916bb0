#pragma once
#include <string>

#include "framework/base/ExDictionary.h"
#include "framework/sound/SoundType.h"

namespace Lorq {

// The channel switches, kept in stored preferences: one int per channel under
// "sound_persist_oax1_<Type>", 1 on, 0 off, a missing key on.
class SoundSwitchHelper {
public:
    static constexpr const char* kSoundPersitKey = "sound_persist_oax1";

    // Reads every channel's switch.
    static void Init();
    static void LoadEachSoundObj(SoundType pType);
    // Stores a switch only when it changes.
    static void SwitchSound(SoundType pType, bool pIsOn);
    // Off whenever the master channel (None) is off; otherwise the channel's own switch.
    static bool IsOn(SoundType pType);
    static std::string GetKey(SoundType pType);

    static inline ExDictionary<SoundType, bool> sSoundSwitcher;

private:
    static bool Switch(SoundType pType);
};

} // namespace Lorq
