/*
 * Passes the volume through to AudioDevice, which stores it, and counts enabled listeners, relying
 * on OnEnable and OnDisable coming in pairs.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace Eng {

namespace {
int sActive = 0;
} // namespace

float AudioListener::volume() { return AudioDevice::listenerVolume(); }
void AudioListener::SetVolume(float pVolume) { AudioDevice::SetListenerVolume(pVolume); }
int AudioListener::activeCount() { return sActive; }

void AudioListener::OnEnable() { ++sActive; }
void AudioListener::OnDisable() { --sActive; }

} // namespace Eng
