#pragma once

namespace Eng {

class AudioClip;
class AudioMixdown;

// Where sources send their sound. The mixer device plays through SDL_mixer; the null device
// plays nothing and only keeps time, for tests and headless runs. Both decode clips the same way.
class AudioDevice {
public:
    enum class Kind { Null, Mixer };

    // Opens the mixer (on SDL's dummy driver for the null device). False with an error line when
    // no audio can be opened at all; clips then fail to decode.
    static bool Open(Kind pKind);
    // The kind opened on first use when nothing is open yet (set by the Application at boot).
    static void SetDefaultKind(Kind pKind);
    static bool EnsureOpen();
    static void Close();
    static bool isOpen();
    static Kind kind();

    // Global listener volume, 0..1, applied to every source.
    static float listenerVolume();
    static void SetListenerVolume(float pVolume);

    // Output, used by sources. A channel of -1 means "not playing on the mixer". The channel
    // calls act only while the channel still plays pClip: a finished channel may serve another.
    static int Play(const AudioClip& pClip, bool pLoop, float pVolume);
    static void Stop(int pChannel, const AudioClip* pClip);
    static void Pause(int pChannel, const AudioClip* pClip);
    static void Resume(int pChannel, const AudioClip* pClip);
    static void SetVolume(int pChannel, const AudioClip* pClip, float pVolume);

    // While set, the channel calls go to pMixdown (mixed on the loop's clock, for a recording)
    // and the device plays nothing; null goes back to the device. Set it before sources play:
    // a channel started on one is not followed by the other.
    static void SetMixdown(AudioMixdown* pMixdown);
    static bool hasMixdown();
    // A clip's samples are about to be freed (AudioClip's destructor).
    static void ReleaseSamples(const AudioClip& pClip);
};

} // namespace Eng
