#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct Mix_Chunk;

namespace Eng {

// The game's sound mixed on the loop's clock rather than by a sound device: what a recording of
// a headless run hears. SDL_mixer mixes only on its device's thread, paced by the wall clock,
// so its output cannot be tied to virtual frames; this mirrors its channels instead (the same
// decoded clips, channel and master volumes, loops, pauses, 32 channels) and mixes each one with
// SDL's own mixing function, as the mixer does. A play, stop, pause or volume change lands on the
// sample of the moment it was asked for (PlayerLoop::RealTimeNow). While one is installed
// (AudioDevice::SetMixdown), every channel call goes here and the device plays nothing.
class AudioMixdown {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 32;

    // Sound starts at the loop's time pOrigin; what is asked for earlier lands on the first sample.
    explicit AudioMixdown(double pOrigin);

    // The channel calls, with the mixer's volumes (0-128). Play answers the voice, or -1 when all
    // are busy; the others act only while pVoice still plays pChunk.
    int Play(const Mix_Chunk& pChunk, bool pLoop, int pVolume);
    void Stop(int pVoice, const Mix_Chunk* pChunk);
    void Pause(int pVoice, const Mix_Chunk* pChunk);
    void Resume(int pVoice, const Mix_Chunk* pChunk);
    void SetVolume(int pVoice, const Mix_Chunk* pChunk, int pVolume);
    void SetMasterVolume(int pVolume);
    // Whether pVoice plays pChunk (paused or not).
    bool Owns(int pVoice, const Mix_Chunk* pChunk) const;
    // pChunk's samples are about to be freed: what they still owe is mixed and their voices end,
    // as freeing a chunk halts its channels on the mixer.
    void Release(const Mix_Chunk* pChunk);

    // Mixes up to the loop's time now and hands over every sample not taken yet (interleaved
    // stereo, 16-bit). The span is valid until the next call.
    std::span<const std::int16_t> Take();

private:
    struct Voice {
        const Mix_Chunk* chunk = nullptr;
        std::uint32_t position = 0; // bytes into the chunk
        int volume = 128;
        bool loop = false;
        bool paused = false;
    };

    // Mixes every voice from the last mixed sample up to now into the pending samples.
    void MixToNow();
    std::int64_t NowFrame() const;

    double mOrigin;
    std::array<Voice, kVoices> mVoices{};
    int mMasterVolume = 128;
    std::int64_t mMixed = 0;            // frames mixed since the origin
    std::vector<std::int16_t> mPending; // mixed, not taken yet
    std::vector<std::int16_t> mHanded;  // what the last Take handed over
};

} // namespace Eng
