#pragma once
#include "engine/core/Component.h"

namespace Eng {

// The scene's ear. Every source is heard through the global listener volume; the component marks
// the object that stands for the player (the framework's sound root) and holds that volume, as on
// the phone engine, where a scene without a listener plays nothing it can be heard by.
class AudioListener : public Component {
public:
    const char* TypeName() const override { return "AudioListener"; }

    // 0..1, applied to every source at once (0 mutes all sound).
    static float volume();
    static void SetVolume(float pVolume);
    // Listeners enabled in the loaded scenes.
    static int activeCount();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Eng
