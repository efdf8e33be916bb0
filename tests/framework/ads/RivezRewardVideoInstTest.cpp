/*
 * Drives the fallback reward-video ad from its JSON list to the closed player, with a loopback
 * server answering requests and a test host stepping frames. A test first seeds the cache folder
 * or the server and publishes a list, then starts a load and steps frames until the instance's
 * life status or loading count shows the outcome. The player tests also pack a canvas template,
 * show a cached clip and follow it through countdown, clicks and closing. The ad list address is
 * global state, so the fixture sets it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdVideoPlayer.h"
#include "framework/ads/FavourRuntime.h"
#include "framework/ads/RivezRewardVideoInst.h"
#include "support/LoopbackServer.h"
#include "support/TestHost.h"
#include "support/TestPng.h"
#include "support/TestVideo.h"

using namespace Lorq;
namespace fs = std::filesystem;

namespace {

// Indexing the map creates an empty string for a new length, and emptiness is what triggers the
// encoding. Repeated calls such as Clip(1) therefore build the video once per process and return
// copies of the same bytes.
std::string Clip(double pSeconds) {
    static std::map<double, std::string> sClips;
    auto& clip = sClips[pSeconds];
    if (clip.empty()) {
        auto bytes = LorqTest::TestVideoBytes({.seconds = pSeconds});
        clip.assign(bytes.begin(), bytes.end());
    }
    return clip;
}

// Members are built from top to bottom and destroyed in reverse, so the fixture drops its
// references to the ad instance and the runtime while the server and the host still exist.
struct FallbackFixture : ::testing::Test {
    LorqTest::TestHost host;
    LorqTest::LoopbackServer server;
    std::shared_ptr<FavourRuntime> runtime = std::make_shared<FavourRuntime>();
    std::shared_ptr<RivezRewardVideoInst> inst = std::make_shared<RivezRewardVideoInst>();
    std::string png = LorqTest::SolidPng(96, 96, 0xff8800ff);

    void SetUp() override {
        inst->OnBorn(runtime, AdType::Reward, AdRuntimeBase::kFallbackId);
        runtime->AddInst(inst);
        // Must be set before Load, which asks this address for the list.
        AdAssistData::customAdUrl = server.Url("/ads.json");
    }
    void TearDown() override { AdAssistData::Reset(); }

    static std::string Entry(const std::string& pId, const std::string& pUrl, const std::string& pIcon,
                             const std::string& pTarget = "https://example.org/game") {
        return R"({"id":")" + pId + R"(","url":")" + pUrl + R"(","icon":")" + pIcon + R"(","target":")" + pTarget + R"("})";
    }
    // Puts a comma before each entry but the first: entries a and b give {"allAds":[a,b]}. A later
    // call replaces the answer, which is how a test changes the list between two loads.
    void ServeList(const std::vector<std::string>& pEntries) {
        std::string list = R"({"allAds":[)";
        for (std::size_t i = 0; i < pEntries.size(); ++i) list += (i ? "," : "") + pEntries[i];
        server.Serve("/ads.json", list + "]}", "application/json");
    }
    // Sets LoadIn by hand before starting, so that a LoadEnd or ReLoadIn left by an earlier pass
    // is not read as the result of the new one.
    void Load() {
        inst->mLifeStatus = AdLifeStatus::LoadIn;
        inst->Load();
    }
    bool Loaded() const { return inst->mLifeStatus == AdLifeStatus::LoadEnd; }
    // A failed pass leaves the instance in ReLoadIn, waiting for another attempt, so that status
    // is the sign of failure here.
    bool Failed() const { return inst->mLifeStatus == AdLifeStatus::ReLoadIn; }
    // Waits for the list as well as for the loading count, because a count of 0 by itself could
    // also mean that nothing has started yet. The extra frames let the work after the last
    // download settle. A failed ASSERT here returns from this helper only; the calling test
    // carries on.
    void WaitIdle() {
        ASSERT_GE(host.FrameUntil([&] { return inst->hasLoadConfig() && inst->totalLoading() == 0; }), 0);
        host.Frame(3);
    }
    // An empty name yields the cache folder itself, which CacheBytes uses to create it.
    fs::path Persistent(const std::string& pName) const { return host.persistentDir() / RivezRewardVideoInst::kCacheFolder / pName; }
    void Cache(const std::string& pId, const std::string& pIconName, double pSeconds = 2) { CacheBytes(pId, pIconName, Clip(pSeconds)); }
    // Writes the files as an earlier download would have left them: the video is named after the
    // entry's id, the icon keeps its own file name. Cache("v1", "one.png") thus satisfies an entry
    // with id v1 and an icon address ending in /one.png.
    void CacheBytes(const std::string& pId, const std::string& pIconName, const std::string& pVideo) {
        fs::create_directories(Persistent(""));
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before a load looks at it.
        std::ofstream(Persistent(pId + ".mp4"), std::ios::binary) << pVideo;
        std::ofstream(Persistent(pIconName), std::ios::binary) << png;
    }
};

} // namespace

TEST_F(FallbackFixture, OneCachedEntryLoadsAtOnceAndTheRestDownloadOneEntryAtATime) {
    Cache("v1", "one.png");
    server.Serve("/v2.mp4", Clip(1), "video/mp4");
    server.Serve("/v3.mp4", Clip(1), "video/mp4");
    server.Serve("/a/shared.png", png, "image/png");
    server.Serve("/b/shared.png", png, "image/png");
    std::vector<std::string> order;
    // These handlers take over the paths served above so that the order of requests can be
    // recorded. The path is captured by value because the loop variable changes, while the order
    // list is shared by reference.
    for (const char* path : {"/v2.mp4", "/v3.mp4", "/a/shared.png", "/b/shared.png"})
        server.Handle(path, [&order, path, this](const LorqTest::LoopbackServer::Request&) {
            order.push_back(path);
            return LorqTest::LoopbackServer::Answer{200, std::string(path).ends_with(".mp4") ? Clip(1) : png};
        });
    // The cached icon name is the last part of the address without its query, so
    // /a/shared.png?size=96 and /b/shared.png both become shared.png. No answer is set up for
    // /v1.mp4, since that entry must come from the cache.
    ServeList({Entry("v1", server.Url("/v1.mp4"), server.Url("/icons/one.png")),
               Entry("v2", server.Url("/v2.mp4"), server.Url("/a/shared.png?size=96")),
               Entry("v3", server.Url("/v3.mp4"), server.Url("/b/shared.png"))});
    Load();
    ASSERT_GE(host.FrameUntil([&] { return inst->hasLoadConfig(); }), 0);
    EXPECT_TRUE(Loaded()); // v1 was cached: success before any download
    EXPECT_EQ(inst->cacheList().Count(), 1);
    WaitIdle();
    EXPECT_EQ(inst->cacheList().Count(), 3);
    // v2 with its icon, then v3 alone: its icon has the same file name and is already cached.
    ASSERT_EQ(order.size(), 3u);
    // The video and icon of one entry may be requested in either order, hence the set. The
    // position of v3 is fixed, because its download starts after v2 is done.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.begin() + 2), (std::set<std::string>{"/v2.mp4", "/a/shared.png"}));
    EXPECT_EQ(order[2], "/v3.mp4");
    EXPECT_TRUE(fs::exists(Persistent("shared.png")));
    EXPECT_EQ(server.RequestCount("/v1.mp4"), 0);
}

TEST_F(FallbackFixture, HostileTruncatedWrongAndMissingDownloadsAreRefusedAndOnePassEndsInFailure) {
    server.Serve("/text.mp4", std::string(5000, 'x'), "video/mp4");
    server.Serve("/cut.mp4", Clip(1), "video/mp4");
    // Ends the answer after 500 bytes, so the client is left with less than the full clip.
    server.DropAfter("/cut.mp4", 500);
    // Shared by the entries whose id or icon is at fault, so that the video cannot be the reason
    // they are refused.
    server.Serve("/good.mp4", Clip(1), "video/mp4");
    server.Serve("/video-as-icon.png", Clip(1), "image/png");
    server.Serve("/i.png", png, "image/png");
    const std::string down = "http://127.0.0.1:1/x.mp4"; // nothing listens there
    struct Case {
        std::string entry, why;
    };
    // Each entry has a single bad field and is otherwise valid, so a cached entry would point
    // straight at the check that let it through.
    const std::vector<Case> cases = {
        {Entry("../../escape", server.Url("/good.mp4"), server.Url("/i.png")), "id climbs out of the folder"},
        {Entry("a/b", server.Url("/good.mp4"), server.Url("/i.png")), "id with a separator"},
        {Entry("dots", server.Url("/good.mp4"), server.Url("/..")), "icon name '..'"},
        {Entry(std::string(200, 'n'), server.Url("/good.mp4"), server.Url("/i.png")), "id too long"},
        {Entry("local", "file:///etc/passwd", server.Url("/i.png")), "a file address"},
        {Entry("ftp", "ftp://127.0.0.1/x.mp4", server.Url("/i.png")), "an ftp address"},
        {Entry("text", server.Url("/text.mp4"), server.Url("/i.png")), "not a video"},
        {Entry("cut", server.Url("/cut.mp4"), server.Url("/i.png")), "a truncated download"},
        {Entry("wrongicon", server.Url("/good.mp4"), server.Url("/video-as-icon.png")), "an icon that is a video"},
        {Entry("down", down, server.Url("/i.png")), "server down"},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases) entries.push_back(c.entry);
    ServeList(entries);
    Load();
    WaitIdle();
    ASSERT_GE(host.FrameUntil([&] { return Failed(); }, 60), 0);
    EXPECT_EQ(inst->cacheList().Count(), 0);
    // Videos are stored under the entry's id, so text.mp4 here is the file for id "text", not the
    // server path of the same name.
    for (const char* name : {"text.mp4", "cut.mp4", "down.mp4", "video-as-icon.png"}) EXPECT_FALSE(fs::exists(Persistent(name))) << name;
    // From the cache folder, the id ../../escape leads past the persistent folder into its parent,
    // so that is where a stray file would appear.
    EXPECT_FALSE(fs::exists(host.persistentDir().parent_path() / "escape.mp4"));
    // Downloads that were cut short or refused must not leave partial files behind; the search is
    // recursive to cover the subfolders too.
    for (const auto& e : fs::recursive_directory_iterator(host.persistentDir()))
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
    // The log tells the causes apart: video content, icon content, an unreachable address and the
    // pass as a whole.
    EXPECT_TRUE(host.LogContains("not an MP4 video"));
    EXPECT_TRUE(host.LogContains("not a PNG or JPEG image"));
    EXPECT_TRUE(host.LogContains("加载AdURL失败 " + down));
    EXPECT_TRUE(host.LogContains("no fallback video could be downloaded"));

    // The pass is over: no download loop keeps going.
    const auto seen = server.requests().size();
    host.AdvanceReal(2);
    EXPECT_EQ(server.requests().size(), seen);

    // A retry makes one more pass; the good entry now served with a good icon caches.
    server.Serve("/video-as-icon.png", png, "image/png");
    Load();
    WaitIdle();
    EXPECT_TRUE(Loaded());
    // The other nine entries are refused again. Only "wrongicon" changed: its video was good from
    // the start and its icon address now returns a PNG.
    ASSERT_EQ(inst->cacheList().Count(), 1);
    EXPECT_EQ(inst->cacheList()[0].id, "wrongicon");
}

TEST_F(FallbackFixture, ListFailuresReportALoadFailureAndTheNextLoadAsksAgain) {
    // Covers text that is not JSON and valid JSON with no entries; both must count as a failed
    // load.
    for (const std::string& answer : {std::string("not json"), std::string(R"({"allAds":[]})")}) {
        SCOPED_TRACE(answer);
        // The instance of the previous round already holds a usable list, so each round starts
        // with a new one that has to ask the server.
        inst = std::make_shared<RivezRewardVideoInst>();
        // The answer's length makes the id differ per round: "not json" gives custom_video_8 and
        // the empty list gives custom_video_13.
        inst->OnBorn(runtime, AdType::Reward, "custom_video_" + std::to_string(answer.size()));
        runtime->AddInst(inst);
        server.Serve("/ads.json", answer, "application/json");
        Load();
        ASSERT_GE(host.FrameUntil([&] { return Failed(); }), 0);
        // A broken list is not kept: the retry asks the server again and loads what it now says.
        Cache("again", "again.png");
        // No clip is served at /again.mp4, so this load can succeed only through the files cached
        // just above.
        ServeList({Entry("again", server.Url("/again.mp4"), server.Url("/again.png"))});
        Load();
        ASSERT_GE(host.FrameUntil([&] { return Loaded(); }), 0);
    }
    // Here the request itself fails, rather than the content of an answer. TearDown undoes the
    // changed address.
    AdAssistData::customAdUrl = "http://127.0.0.1:1/ads.json"; // server down
    inst = std::make_shared<RivezRewardVideoInst>();
    inst->OnBorn(runtime, AdType::Reward, "custom_video_down");
    runtime->AddInst(inst);
    Load();
    ASSERT_GE(host.FrameUntil([&] { return Failed(); }, 30), 0);
}

namespace {

// The player needs the packed "VideoCanvas" template.
struct PlayerFixture : FallbackFixture {
    // gtest calls only this override, so the base set-up must be called explicitly, and first. The
    // template has to be packed before Show builds the player.
    void SetUp() override {
        FallbackFixture::SetUp();
        // Found relative to this source file: three folders up from tests/framework/ads is the
        // project root.
        std::ifstream in(fs::path(__FILE__).parent_path() / "../../../content/resources/VideoCanvas.json");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // A file that could not be opened also yields an empty string, so this catches a missing
        // template as well as an empty one.
        ASSERT_FALSE(text.empty());
        // Offset and file name both come from Resources, so the bundle written here matches what
        // the reader looks for.
        Eng::BundleWriter resources(Eng::Resources::kDataOffset);
        resources.Add("VideoCanvas", Eng::AssetKind::Text, text);
        fs::create_directories(host.streamingDir() / "res");
        resources.WriteFile((host.streamingDir() / "res" / Eng::Resources::kBundleFile).string());
    }
};

} // namespace

TEST_F(PlayerFixture, CountdownThenCloseWithTheSoundSwitchAndTheTarget) {
    Cache("clip", "icon.png", 2);
    ServeList({Entry("clip", server.Url("/clip.mp4"), server.Url("/icon.png"), "https://example.org/fruit")});
    Load();
    ASSERT_GE(host.FrameUntil([&] { return Loaded(); }), 0);
    // Game time stands still until the picture shows, so that a slow decoder on a busy machine
    // does not eat the countdown (the video runs on unscaled time).
    Eng::Time::SetTimeScale(0);
    inst->Show();
    AdVideoPlayer* player = inst->adPlayer();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_FALSE(player->closeGo()->activeSelf());
    EXPECT_FALSE(player->soundGo()->activeSelf());
    // The player object is already active at this point, but its picture stays fully transparent
    // until the clip has something to show.
    EXPECT_EQ(player->img()->color.a, 0);

    // Once its clock passes 0.1 s the video shows, with its own length as the countdown.
    ASSERT_GE(host.FrameUntil([&] { return player->isShowing(); }), 0);
    Eng::Time::SetTimeScale(1);
    EXPECT_EQ(player->totalTime(), 2);
    EXPECT_TRUE(player->coolGo()->activeSelf());
    EXPECT_EQ(player->img()->color.a, 1);

    // A tap while showing toggles the sound and download buttons; the close button stays hidden.
    Eng::PointerEventData tap;
    player->OnPointerClick(tap);
    // The buttons are visible when the video starts to show, so the first tap hides them and the
    // second brings them back.
    EXPECT_FALSE(player->soundGo()->activeSelf());
    EXPECT_FALSE(player->downloadGo()->activeSelf());
    player->OnPointerClick(tap);
    EXPECT_TRUE(player->soundGo()->activeSelf());
    EXPECT_FALSE(player->closeGo()->activeSelf());

    // The sound switch mutes the video's sound and shows its off state.
    player->SoundClick();
    EXPECT_FALSE(player->soundOn());
    EXPECT_TRUE(player->video()->GetDirectAudioMute(0));
    EXPECT_TRUE(player->soundOffGo()->activeSelf());
    EXPECT_FALSE(player->soundOnGo()->activeSelf());

    // The screen a player sees: a video frame in the player's picture.
    const auto pixels = player->target()->renderer().ReadPixels(0, 0, 720, 1280);
    Eng::Texture2D shot(720, 1280);
    ASSERT_TRUE(shot.SetPixels32(pixels));
    const auto png = shot.EncodeToPNG();
    // Kept in the output folder for a person to look at; the test does not read it back.
    std::ofstream(fs::path(LORQ_TEST_OUTPUT_DIR) / "fallback-video-frame.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Pixels lie row by row, 720 to a row, so 640 * 720 + 400 = 461200 is column 400 of row 640,
    // close to the centre. Green is compared with a lower bound because video coding shifts
    // colours slightly.
    const Eng::Color32 mid = pixels[640 * 720 + 400];
    EXPECT_GT(mid.g, 150); // the clip's green frame, fitted inside

    // The close button waits for the countdown to reach 0.
    std::vector<std::string> shown;
    // The limit of 200 steps turns a countdown that does not end into a failed assertion instead
    // of a hang. Each label text is recorded once, when it changes. The loop stops as soon as the
    // player is over, so the last text recorded is "1" and not whatever is set at the end.
    for (int step = 0; step < 200 && !player->isOver(); ++step) {
        EXPECT_FALSE(player->closeGo()->activeSelf());
        if (shown.empty() || shown.back() != player->coolLabel()->text) shown.push_back(player->coolLabel()->text);
        host.PhysicsSteps(1);
    }
    ASSERT_TRUE(player->isOver());
    EXPECT_EQ(shown.back(), "1");
    EXPECT_TRUE(player->closeGo()->activeSelf());
    EXPECT_FALSE(player->coolGo()->activeSelf());

    // Over: a tap opens the target and shows the download view.
    player->OnPointerClick(tap);
    EXPECT_EQ(Eng::UrlOpener::lastUrl(), "https://example.org/fruit");
    EXPECT_TRUE(player->downloadShown());

    player->CloseBtnClick();
    EXPECT_FALSE(player->gameObject()->activeSelf());
    // The countdown ran out before the close click, so the reward counts. The test with the broken
    // clip expects the opposite.
    EXPECT_TRUE(inst->isRewardClose());
}

TEST_F(PlayerFixture, AVideoThatDoesNotPlayEarnsNothingAndLeavesTheCache) {
    const std::string clip = Clip(2);
    // The first 2000 bytes are enough to pass the check made while loading, so the entry counts as
    // cached and the trouble shows only during playback.
    CacheBytes("broken", "icon.png", clip.substr(0, 2000)); // starts like an MP4, cut short
    ServeList({Entry("broken", server.Url("/broken.mp4"), server.Url("/icon.png"))});
    Load();
    ASSERT_GE(host.FrameUntil([&] { return Loaded(); }), 0);
    inst->Show();
    AdVideoPlayer* player = inst->adPlayer();
    ASSERT_TRUE(player);
    // Nobody clicks here: the player has to close itself once the clip fails.
    ASSERT_GE(host.FrameUntil([&] { return !player->gameObject()->activeSelf(); }, 600), 0);
    EXPECT_FALSE(inst->isRewardClose());
    // Both the list entry and the file must go, or a later load would offer the same unplayable
    // clip again.
    EXPECT_EQ(inst->cacheList().Count(), 0);
    EXPECT_FALSE(fs::exists(Persistent("broken.mp4")));
    EXPECT_TRUE(host.LogContains("does not play"));
}

TEST(AdVideoPlayerTarget, OnlyWebAddressesAreOpened) {
    for (const auto& [url, ok] : std::vector<std::pair<std::string, bool>>{{"https://example.org", true},
                                                                           {"HTTP://example.org/x", true},
                                                                           {"http://", false},
                                                                           {"javascript:alert(1)", false},
                                                                           {"file:///etc/passwd", false},
                                                                           {"mailto:a@b.c", false},
                                                                           {"https://exa mple.org", false},
                                                                           {"", false}})
        EXPECT_EQ(AdVideoPlayer::IsWebAddress(url), ok) << url;
}
