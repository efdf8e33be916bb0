#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "support/EngineHost.h"
#include "support/TestWav.h"

using namespace Eng;
using LorqTest::EngineHost;
using LorqTest::WavBytes;

namespace {

constexpr std::size_t kFrame = AudioMixdown::kRate / 60; // samples per channel in one 60 Hz frame

// A headless engine whose sources play into a mixdown that starts with the first frame.
struct MixdownRig {
    EngineHost host;
    AudioMixdown mixdown{PlayerLoop::RealTimeNow()};
    std::vector<std::int16_t> heard;
    std::shared_ptr<AudioClip> clip = AudioClip::Decode("tone", WavBytes(0.25f, AudioMixdown::kRate));
    std::shared_ptr<GameObject> speaker = GameObject::Create("speaker");
    std::shared_ptr<AudioSource> source = speaker->AddComponent<AudioSource>();

    MixdownRig() {
        AudioDevice::SetMixdown(&mixdown);
        source->clip = clip;
    }
    ~MixdownRig() { AudioDevice::SetMixdown(nullptr); }

    void Frames(int pCount) {
        host.Frame(pCount);
        const auto taken = mixdown.Take();
        heard.insert(heard.end(), taken.begin(), taken.end());
    }
    // The clip's samples [pFrom, pTo) (per channel), scaled as the mixer scales a volume.
    void ExpectClip(std::vector<std::int16_t>& pExpected, std::size_t pFrom, std::size_t pTo, int pVolume = MIX_MAX_VOLUME) const {
        const auto* samples = reinterpret_cast<const std::int16_t*>(clip->chunk()->abuf);
        for (std::size_t i = pFrom * 2; i < pTo * 2; ++i)
            pExpected.push_back(static_cast<std::int16_t>(samples[i] * pVolume / MIX_MAX_VOLUME));
    }
};

void ExpectSilence(std::vector<std::int16_t>& pExpected, std::size_t pFrames) { pExpected.insert(pExpected.end(), pFrames * 2, 0); }

// Where two mixes first differ, so a failure names the sample rather than printing both.
void ExpectSameSound(const std::vector<std::int16_t>& pHeard, const std::vector<std::int16_t>& pExpected) {
    ASSERT_EQ(pHeard.size(), pExpected.size());
    for (std::size_t i = 0; i < pHeard.size(); ++i)
        if (pHeard[i] != pExpected[i])
            FAIL() << "sample " << i / 2 << " (channel " << i % 2 << ") is " << pHeard[i] << ", expected " << pExpected[i];
}

} // namespace

// Each call lands on the sample of the frame it was made in: a play starts the clip there, a
// pause holds its position through the silence, a resume goes on from it, and the clip's end
// frees the voice; a stop ends a looping clip at once.
TEST(AudioMixdown, PlaysPausesAndStopsLandOnTheirFramesSample) {
    MixdownRig rig;
    ASSERT_TRUE(rig.clip);
    const std::size_t length = rig.clip->chunk()->alen / 4;
    ASSERT_EQ(length, AudioMixdown::kRate / 4);
    std::vector<std::int16_t> expected;

    rig.Frames(6);
    ExpectSilence(expected, 6 * kFrame);
    rig.source->Play();
    rig.Frames(3);
    rig.ExpectClip(expected, 0, 3 * kFrame);
    rig.source->Pause();
    rig.Frames(10);
    ExpectSilence(expected, 10 * kFrame);
    rig.source->UnPause();
    rig.Frames(30); // past the clip's end
    rig.ExpectClip(expected, 3 * kFrame, length);
    ExpectSilence(expected, 30 * kFrame - (length - 3 * kFrame));

    rig.source->loop = true;
    rig.source->Play();
    rig.Frames(20); // once round and on
    rig.ExpectClip(expected, 0, length);
    rig.ExpectClip(expected, 0, 20 * kFrame - length);
    rig.source->Stop();
    rig.Frames(2);
    ExpectSilence(expected, 2 * kFrame);
    ExpectSameSound(rig.heard, expected);
}

// The source's volume and the listener's (the mixer's master volume) both scale what is heard,
// from the frame they change in.
TEST(AudioMixdown, SourceAndListenerVolumesScaleTheMix) {
    MixdownRig rig;
    ASSERT_TRUE(rig.clip);
    std::vector<std::int16_t> expected;
    rig.source->loop = true;
    rig.source->SetVolume(0.5f);
    rig.source->Play();
    rig.Frames(2);
    rig.ExpectClip(expected, 0, 2 * kFrame, 64);
    AudioDevice::SetListenerVolume(0.5f);
    rig.Frames(2);
    rig.ExpectClip(expected, 2 * kFrame, 4 * kFrame, 32);
    AudioDevice::SetListenerVolume(1);
    ExpectSameSound(rig.heard, expected);
}

// A clip freed while its channel still plays (the mixer allows it: freeing a chunk halts its
// channels) is mixed up to that moment and never read once freed.
TEST(AudioMixdown, AClipFreedWhileItPlaysIsMixedUpToThenAndNoFurther) {
    MixdownRig rig;
    ASSERT_TRUE(rig.clip);
    rig.source.reset();
    DestroyImmediate(rig.speaker.get());
    rig.speaker.reset();
    std::vector<std::int16_t> expected;
    rig.ExpectClip(expected, 0, 6 * kFrame);
    ASSERT_GE(AudioDevice::Play(*rig.clip, true, 1), 0);
    rig.host.Frame(6); // not mixed yet
    rig.clip.reset();
    rig.Frames(10);
    ExpectSilence(expected, 10 * kFrame);
    ExpectSameSound(rig.heard, expected);
}
