/*
 * Checks how clips decode and how a source keeps time, mostly without real sound. The tests decode
 * a generated WAV, hand the clip to an AudioSource, move the host's clock with AdvanceReal and ask
 * whether the source still plays and where it is. A new EngineHost starts on the silent device;
 * tests that need SDL's mixer open it themselves on the dummy driver and close it again.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/EngineHost.h"
#include "support/TestWav.h"

using namespace Eng;
using LorqTest::EngineHost;

using LorqTest::WavBytes;

// Playing time adds up to 0.2 s before the pause and 0.2 s after it, so at 0.4 s the 0.5 s clip
// still plays; 0.15 s more makes 0.55 s and it has ended. The second spent paused must not count.
TEST(AudioSource, NullDeviceKeepsTimeAndEndsWithTheClip) {
    EngineHost host;
    auto bytes = WavBytes(0.5f, 22050);
    auto clip = AudioClip::Decode("tone", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(AudioDevice::kind(), AudioDevice::Kind::Null);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);

    auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    host.AdvanceReal(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    host.AdvanceReal(1.0);
    EXPECT_NEAR(source->time(), 0.2f, 0.02f); // pause keeps the position
    source->UnPause();
    host.AdvanceReal(0.2);
    EXPECT_TRUE(source->isPlaying());
    host.AdvanceReal(0.15);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Play starts again from the beginning after the clip has ended. 1.2 s is two rounds of 0.5 s
    // and 0.2 s into the third.
    host.AdvanceReal(1.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.03f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop goes back to the start, whereas Pause keeps the position.
    EXPECT_EQ(source->time(), 0);
}

TEST(AudioSource, BytesThatAreNotSoundAreRefused) {
    EngineHost host;
    std::vector<std::uint8_t> junk(64, 0x41);
    EXPECT_EQ(AudioClip::Decode("junk", junk), nullptr);
    EXPECT_TRUE(host.LogContains("clip 'junk' does not decode"));
    EXPECT_EQ(AudioClip::Decode("empty", {}), nullptr);
}

TEST(AudioSource, MixerBackendPlaysOnTheDummyDriver) {
    EngineHost host;
    // Set before Open, because SDL looks at this variable when it starts its audio; the dummy
    // driver needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open(AudioDevice::Kind::Mixer));
    auto bytes = WavBytes(0.3f, 22050);
    auto clip = AudioClip::Decode("tone", bytes);
    ASSERT_TRUE(clip);
    auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The listener volume reaches the sound already playing (a mute silences running music).
    AudioDevice::SetListenerVolume(0);
    // Passing -1 only reads the master volume and leaves it as it is.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    AudioDevice::SetListenerVolume(0.25f);
    // The mixer's full volume is 128, so 0.25 gives 32. The source's own 0.5 does not enter the
    // master volume.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    source->Stop();
    AudioDevice::SetListenerVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    AudioDevice::Close();
}

// A pitched play is the clip resampled: 25% higher is 20% shorter, made once and kept.
TEST(AudioSource, APitchedPlayIsShorterAndItsClipIsMadeOnce) {
    EngineHost host;
    auto bytes = WavBytes(0.5f, 22050);
    auto clip = AudioClip::Decode("tone", bytes);
    ASSERT_TRUE(clip);
    // Pitch 1 needs no resampling, so the clip itself comes back and not a copy.
    EXPECT_EQ(clip->AtPitch(1.0f), clip);
    auto higher = clip->AtPitch(1.25f);
    ASSERT_NE(higher, clip);
    EXPECT_NEAR(higher->length(), 0.4f, 0.005f);
    // A pitch this close to 1.25 counts as the same one and finds the clip already made, which is
    // why the same pointer is expected.
    EXPECT_EQ(clip->AtPitch(1.2501f), higher);
    EXPECT_NEAR(clip->AtPitch(0.8f)->length(), 0.625f, 0.005f);

    auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->pitch = 1.25f;
    source->Play();
    host.AdvanceReal(0.35);
    EXPECT_TRUE(source->isPlaying());
    // 0.45 s in all: past the pitched clip's 0.4 s but short of the original 0.5 s, so timing by
    // the wrong clip would show here.
    host.AdvanceReal(0.1);
    EXPECT_FALSE(source->isPlaying()) << "the pitched clip ends at its own length";
}

// The silent device only times its clips: one whose header gives the length keeps no samples
// (an 80 s piece would be 14 MB), pitched or not; without a length, or on a mixing device, the
// clip is decoded as always.
TEST(AudioSource, TheSilentDeviceKeepsNoSamplesForAClipOfKnownLength) {
    EngineHost host;
    auto bytes = WavBytes(0.5f, 22050);
    struct Case {
        AudioDevice::Kind device;
        float knownLength;
        bool keepsSamples;
    };
    // A known length of 0 means that none was given, so even the silent device has to decode the
    // samples to learn how long the clip is.
    for (const Case& c : {Case{AudioDevice::Kind::Null, 0.5f, false}, Case{AudioDevice::Kind::Null, 0.0f, true},
                          Case{AudioDevice::Kind::Mixer, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "mixer " << (c.device == AudioDevice::Kind::Mixer) << ", length " << c.knownLength);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioDevice::Open(c.device));
        auto clip = AudioClip::Decode("tone", bytes, c.knownLength);
        ASSERT_TRUE(clip);
        // A null chunk is how a clip without samples shows itself; code that reads chunk() must
        // allow for it on the silent device.
        EXPECT_EQ(clip->chunk() != nullptr, c.keepsSamples);
        EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
        auto higher = clip->AtPitch(1.25f);
        EXPECT_NEAR(higher->length(), 0.4f, 0.005f);
        EXPECT_EQ(higher->chunk() != nullptr, c.keepsSamples);
        EXPECT_EQ(clip->AtPitch(1.2501f), higher);

        auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->pitch = 1.25f;
        source->Play();
        host.AdvanceReal(0.35);
        EXPECT_TRUE(source->isPlaying());
        host.AdvanceReal(0.1);
        EXPECT_FALSE(source->isPlaying());
        AudioDevice::Close();
    }
}
