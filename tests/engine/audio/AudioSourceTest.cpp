#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/TestHost.h"

using namespace Eng;
using LorqTest::TestHost;

namespace {
// A mono 16-bit WAV of a sine tone.
std::vector<std::uint8_t> Wav(float pSeconds, int pRate = 22050) {
    const std::uint32_t samples = static_cast<std::uint32_t>(pSeconds * pRate);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(pRate); u32(pRate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    return out;
}
} // namespace

TEST(AudioSource, NullDeviceKeepsTimeAndEndsWithTheClip) {
    TestHost host({.bootFramework = false});
    auto bytes = Wav(0.5f);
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
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);  // pause keeps the position
    source->UnPause();
    host.AdvanceReal(0.2);
    EXPECT_TRUE(source->isPlaying());
    host.AdvanceReal(0.15);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    host.AdvanceReal(1.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.03f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST(AudioSource, BytesThatAreNotSoundAreRefused) {
    TestHost host({.bootFramework = false});
    std::vector<std::uint8_t> junk(64, 0x41);
    EXPECT_EQ(AudioClip::Decode("junk", junk), nullptr);
    EXPECT_TRUE(host.LogContains("clip 'junk' does not decode"));
    EXPECT_EQ(AudioClip::Decode("empty", {}), nullptr);
}

TEST(AudioSource, MixerBackendPlaysOnTheDummyDriver) {
    TestHost host({.bootFramework = false});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open(AudioDevice::Kind::Mixer));
    auto bytes = Wav(0.3f);
    auto clip = AudioClip::Decode("tone", bytes);
    ASSERT_TRUE(clip);
    auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The listener volume reaches the sound already playing (a mute silences running music).
    AudioDevice::SetListenerVolume(0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    AudioDevice::SetListenerVolume(0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    source->Stop();
    AudioDevice::SetListenerVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    AudioDevice::Close();
}
