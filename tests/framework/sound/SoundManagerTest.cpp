/*
 * Drives the sound module against small sound bundles written for each test and checks which
 * player a request gets and what state that player ends in. The fixture writes the manifest and
 * bundles before it asks for the module, and a helper steps frames until a clip has finished
 * loading. The tests cover how repeated requests are treated on each channel, how the master and
 * channel switches act on playing, paused and loading sounds, when a player may be reused, and
 * what happens when a clip is missing. Switch values go through the persistence helper, so they
 * are checked both there and in the module.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "framework/app/ModuleHub.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/resources/TransformHub.h"
#include "framework/sound/SoundClipHelper.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSwitchHelper.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// Gives each test its own host, bundles and sound module. The host is declared first, so it is
// there before SetUp writes anything.
struct SoundFixture : ::testing::Test {
    LorqTest::TestHost host;
    SoundManager* sound = nullptr;

    void SetUp() override {
        LorqTest::WriteManifest();
        Eng::BundleWriter ui(GameConst::kBundleOffset); // one bundle for the folder
        ui.Add("tap", Eng::AssetKind::AudioClip, LorqTest::Wav(1.0f));
        ui.Add("hit", Eng::AssetKind::AudioClip, LorqTest::Wav(1.0f));
        // A text asset inside a sound bundle, there to be requested as if it were a clip.
        ui.Add("readme", Eng::AssetKind::Text, "not a sound");
        LorqTest::WriteBundle(AssetSubType::MusicUI, "tap", ui);
        Eng::BundleWriter bg(GameConst::kBundleOffset); // one bundle per clip
        // Twice as long as the effects, so half a second of play leaves the music far from its
        // end.
        bg.Add("bgm", Eng::AssetKind::AudioClip, LorqTest::Wav(2.0f));
        LorqTest::WriteBundle(AssetSubType::MusicBg, "bgm", bg);
        Eng::BundleWriter skill(GameConst::kBundleOffset);
        skill.Add("boom", Eng::AssetKind::AudioClip, LorqTest::Wav(1.0f));
        LorqTest::WriteBundle(AssetSubType::MusicSkill, "boom", skill);
        // Asked for last, once the files it will load from are in place.
        sound = ModuleHub::Sound();
    }
    // The unload call is static and covers all loaded bundles, so none stays behind when the next
    // test writes its own.
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }

    // Plays and waits until the clip has loaded.
    SoundPlayer* Loaded(SoundPlayer* pPlayer) {
        EXPECT_TRUE(pPlayer);
        host.FrameUntil([&] { return !pPlayer || pPlayer->PlayState != SoundPlayState::Loading; });
        return pPlayer;
    }
    float Time(SoundPlayer* pPlayer) { return pPlayer->audioSource()->time(); }
};

// The ten players are built up front as children of the root, and all of them are idle until the
// first request.
TEST_F(SoundFixture, ModuleBuildsItsRootAndTenPlayers) {
    Eng::GameObject* root = sound->soundRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "[SoundGo]");
    EXPECT_TRUE(root->GetComponent<Eng::AudioListener>()); // the player's ear
    EXPECT_EQ(Eng::AudioListener::activeCount(), 1);
    EXPECT_EQ(TransformHub::rootSound.Get(), root->transform());
    EXPECT_EQ(root->transform()->childCount(), 10);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "AudioItem");
    EXPECT_EQ(sound->playerPool().countInactive(), 10);
}

// A channel is heard only if its own switch and the master switch, SoundType::None, are both on. A
// key that was never stored counts as on, and asking about it must not create it.
TEST_F(SoundFixture, SwitchesAreStoredPerChannelAndMissingKeysMeanOn) {
    const std::pair<SoundType, const char*> keys[] = {{SoundType::None, "sound_persist_oax1_None"},
                                                      {SoundType::Bg, "sound_persist_oax1_Bg"},
                                                      {SoundType::UI, "sound_persist_oax1_UI"},
                                                      {SoundType::Effect, "sound_persist_oax1_Effect"},
                                                      {SoundType::Skill, "sound_persist_oax1_Skill"}};
    for (const auto& [type, key] : keys) {
        EXPECT_EQ(SoundSwitchHelper::GetKey(type), key);
        EXPECT_TRUE(sound->IsSwitch(type)) << key;
        EXPECT_FALSE(PersistHelper::HasKey(key));
    }
    sound->SwitchSound(false, SoundType::UI);
    EXPECT_EQ(PersistHelper::GetInt("sound_persist_oax1_UI"), 0);
    EXPECT_FALSE(sound->IsSwitch(SoundType::UI));
    sound->SwitchSound(false, SoundType::None);
    EXPECT_FALSE(sound->IsSwitch(SoundType::Bg)); // the master switch silences every channel
    // Turning the master back on leaves the channel switches as they were: Bg, never changed, is
    // heard again, while UI stays off.
    sound->SwitchSound(true, SoundType::None);
    EXPECT_EQ(PersistHelper::GetInt("sound_persist_oax1_None"), 1);
    EXPECT_TRUE(sound->IsSwitch(SoundType::Bg));
    EXPECT_FALSE(sound->IsSwitch(SoundType::UI));

    // Read back from the stored values: 0 off, 1 on, anything else off.
    PersistHelper::SetInt("sound_persist_oax1_Skill", 7);
    SoundSwitchHelper::Init();
    EXPECT_FALSE(SoundSwitchHelper::IsOn(SoundType::UI));
    EXPECT_FALSE(SoundSwitchHelper::IsOn(SoundType::Skill));
    EXPECT_TRUE(SoundSwitchHelper::IsOn(SoundType::Effect));
}

// The three channels treat a repeated request differently: music carries on untouched, a UI sound
// starts over on the same player, and a skill sound gets a second player so that both are heard
// together.
TEST_F(SoundFixture, PlayModesSingleBreakAndNature) {
    SoundPlayer* bgm = Loaded(sound->PlayBgm("bgm"));
    EXPECT_EQ(bgm->PlayState, SoundPlayState::Play);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(bgm->Loop());
    host.AdvanceReal(0.5);
    EXPECT_EQ(sound->PlayBgm("bgm"), bgm); // Single: found, not restarted
    // Slightly less than the half second that passed, to allow for frame rounding; a restart would
    // have put it near zero.
    EXPECT_GT(Time(bgm), 0.4f);

    SoundPlayer* tap = Loaded(sound->PlayUI("tap"));
    host.AdvanceReal(0.5);
    EXPECT_EQ(sound->PlayUI("tap"), tap); // Break: the same player, from the start
    EXPECT_LT(Time(tap), 0.05f);
    EXPECT_TRUE(tap->isPlaying());

    SoundPlayer* boom1 = Loaded(sound->PlaySkill("boom"));
    SoundPlayer* boom2 = sound->PlaySkill("boom"); // Nature: overlapping instances
    EXPECT_NE(boom1, boom2);
    EXPECT_TRUE(boom1->isPlaying());
    EXPECT_TRUE(boom2->isPlaying()); // the clip is cached: played at once

    // A finished sound stays handed out and is recycled for the next request of its name.
    host.AdvanceReal(1.2);
    EXPECT_FALSE(boom1->isPlaying());
    const int handedOut = sound->runPlayers().Count();
    SoundPlayer* again = sound->PlaySkill("boom");
    EXPECT_TRUE(again == boom1 || again == boom2);
    EXPECT_EQ(sound->runPlayers().Count(), handedOut);
}

// The master switch pauses music but stops other sounds. Switching it on again therefore picks the
// music up, while a short effect that was cut off does not come back late.
TEST_F(SoundFixture, MasterOffPausesMusicStopsTheRestAndOnResumesMusicOnly) {
    SoundPlayer* bgm = Loaded(sound->PlayBgm("bgm"));
    SoundPlayer* tap = Loaded(sound->PlayUI("tap"));
    sound->SwitchSound(false, SoundType::None);
    EXPECT_EQ(PersistHelper::GetInt("sound_persist_oax1_None"), 0);
    EXPECT_EQ(bgm->PlayState, SoundPlayState::Pause);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(tap->PlayState, SoundPlayState::Stop);
    sound->SwitchSound(true, SoundType::None);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_FALSE(tap->isPlaying());
}

TEST_F(SoundFixture, MusicStartedWhileMutedIsPositionedSilentAndPlaysWhenSwitchedOn) {
    sound->SwitchSound(false, SoundType::None);
    SoundPlayer* bgm = Loaded(sound->PlayBgm("bgm"));
    // The clip is set and the player paused even though nothing is heard; this gives the later
    // switch something to resume.
    EXPECT_TRUE(bgm->audioSource()->clip);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(bgm->isPaused());
    sound->SwitchSound(true, SoundType::None);
    EXPECT_TRUE(bgm->isPlaying());
}

// The switches can change while a clip is still loading. What counts is their state when the clip
// arrives, not when the request was made.
TEST_F(SoundFixture, MusicMutedAndUnmutedWhileItsClipLoadsPlaysWhenItComes) {
    SoundPlayer* bgm = sound->PlayBgm("bgm");
    // Makes sure the clip really is still loading, otherwise the two switches below would test an
    // ordinary pause and resume.
    ASSERT_EQ(bgm->PlayState, SoundPlayState::Loading);
    sound->SwitchSound(false, SoundType::None);
    sound->SwitchSound(true, SoundType::None);
    Loaded(bgm);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->PlayState, SoundPlayState::Play);

    // Muted while loading and left muted: positioned silent, audible once switched on.
    sound->Dispose(bgm);
    bgm = sound->PlayBgm("bgm");
    sound->SwitchSound(false, SoundType::None);
    host.Frame(3);
    EXPECT_FALSE(bgm->isPlaying());
    sound->SwitchSound(true, SoundType::None);
    EXPECT_TRUE(bgm->isPlaying());
}

// Paused music is not playing, yet it is not free either. Reuse must look at the state and not
// only at whether sound is coming out, or the UI sound would take the music's player and leave
// nothing to resume.
TEST_F(SoundFixture, PausedMusicIsNeverRecycledForAnotherSound) {
    SoundPlayer* bgm = Loaded(sound->PlayBgm("bgm"));
    sound->SwitchSound(false, SoundType::None);
    SoundPlayer* tap = Loaded(sound->PlayUI("tap"));
    EXPECT_NE(tap, bgm);
    EXPECT_EQ(bgm->Name(), "bgm");
    sound->SwitchSound(true, SoundType::None);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->Name(), "bgm");
}

TEST_F(SoundFixture, SoundStartedOnASwitchedOffChannelLeavesItsPlayerFree) {
    sound->SwitchSound(false, SoundType::Skill);
    SoundPlayer* first = Loaded(sound->PlaySkill("boom"));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->isStatePlaying());
    // Twenty requests are double the ten players in the pool, so a player lost on each silent
    // request would be noticed.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sound->PlaySkill("boom"), first); // reused, the pool is not drained
    EXPECT_EQ(sound->runPlayers().Count(), 1);

    // Music kept off by its own channel stays paused when the master is switched on.
    sound->SwitchSound(false, SoundType::Bg);
    SoundPlayer* bgm = Loaded(sound->PlayBgm("bgm"));
    // The master was already on and Bg is still off, so this call must not start the music; only
    // the channel's own switch may.
    sound->SwitchSound(true, SoundType::None);
    EXPECT_FALSE(bgm->isPlaying());
    sound->SwitchSound(true, SoundType::Bg);
    EXPECT_TRUE(bgm->isPlaying());
}

// A load finishes some frames after its request, when the player may already belong to another
// sound. The late arrival of "tap" must not replace "hit".
TEST_F(SoundFixture, PlayerRecycledWhileItsOldClipLoadsPlaysItsNewSound) {
    SoundPlayer* player = sound->PlayUI("tap");
    sound->Stop(player);
    EXPECT_EQ(sound->PlayUI("hit"), player); // recycled before "tap" arrived
    // Waits for every pending load, not just the new one, so that the old clip has had its chance
    // to interfere.
    ASSERT_GE(host.FrameUntil([&] { return SoundClipHelper::mLoading.Count() == 0; }), 0);
    EXPECT_EQ(player->Name(), "hit");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(sound->runPlayers().Count(), 1);
}

// While temporarily closed the module takes no new player from the pool. A request gets back an
// idle player that is already handed out, blank and silent, or null if there is none, so callers
// have to expect null.
TEST_F(SoundFixture, TempCloseHandsOutIdlePlayersAndPlaysNothing) {
    SoundPlayer* tap = Loaded(sound->PlayUI("tap"));
    sound->TempClose();
    EXPECT_EQ(sound->PlayUI("hit"), nullptr); // the only handed-out player is busy
    sound->Stop(tap);
    SoundPlayer* got = sound->PlayUI("hit");
    EXPECT_EQ(got, tap);
    EXPECT_FALSE(got->isPlaying());
    EXPECT_EQ(got->PlayState, SoundPlayState::None);
    EXPECT_EQ(got->Name(), "");
}

// Whether a clip exists is known only after loading, so both requests get a player at first. Once
// loading fails the player must return to the pool, or each bad name would use one up for good.
TEST_F(SoundFixture, MissingOrNonAudioClipIsLoggedAndItsPlayerGoesBack) {
    const int free = sound->playerPool().countInactive();
    SoundPlayer* missing = sound->PlayUI("nope");
    SoundPlayer* text = sound->PlayUI("readme");
    ASSERT_TRUE(missing && text);
    ASSERT_GE(host.FrameUntil([&] { return sound->runPlayers().Count() == 0; }), 0);
    EXPECT_TRUE(host.LogContains("Can Not Found Audio: nope"));
    EXPECT_EQ(sound->playerPool().countInactive(), free);
    // The name must leave the loading table after a failure; an entry left there would make a
    // later request wait for a load that has already ended.
    EXPECT_FALSE(SoundClipHelper::mLoading.ContainsKey("nope")); // a later request tries again
}

// Muting works on the listener's volume, not on the channel switches.
TEST_F(SoundFixture, MuteSetsTheListenerVolume) {
    sound->MuteAll();
    EXPECT_EQ(Eng::AudioDevice::listenerVolume(), 0.0f);
    sound->MuteCancel();
    EXPECT_EQ(Eng::AudioDevice::listenerVolume(), 1.0f);
}

} // namespace

// A newer clip that the bundle lacks (an older patch, say) plays the clip it stands in for, at the
// asked pitch; the missing one is reported once, not at every play.
TEST_F(SoundFixture, AMissingClipPlaysItsFallbackAtThePitchAskedAndIsReportedOnce) {
    for (int i = 0; i < 3; ++i) {
        SoundPlayer* player = Loaded(sound->PlayUI("merge2-7", {1.03f, "hit"}));
        ASSERT_TRUE(player);
        // The player carries the name of the clip that is heard, not the one asked for.
        EXPECT_EQ(player->Name(), "hit");
        EXPECT_EQ(player->PlayState, SoundPlayState::Play);
        EXPECT_FLOAT_EQ(player->Pitch(), 1.03f);
        EXPECT_NEAR(player->audioSource()->clip->length(), 1.0f, 0.01f);
        // At pitch 1.03 the one-second clip lasts about 0.97 s, so it has ended before the next
        // round starts.
        host.AdvanceReal(1.1);
    }
    EXPECT_EQ(host.CountLines("Can Not Found Audio: merge2-7"), 1);

    // A clip the bundle has plays itself, and a plain play is at the clip's own pitch again.
    SoundPlayer* tap = Loaded(sound->PlayUI("tap", {0.97f, "hit"}));
    EXPECT_EQ(tap->Name(), "tap");
    // A repeated UI request reuses the same player, so the pitch of 0.97 set just above has to be
    // reset.
    EXPECT_FLOAT_EQ(Loaded(sound->PlayUI("tap"))->Pitch(), 1.0f);
}
