#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/ReferencePool.h"
#include "framework/resources/AssetHub.h"
#include "framework/resources/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PreloadManager.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"
#include "support/TestPng.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;

namespace {

struct PreloadFixture : ::testing::Test {
    LorqTest::TestHost host;
    PreloadManager* preload = nullptr;
    std::vector<float> progress;
    int completions = 0;

    void SetUp() override {
        LorqTest::WriteManifest();
        Eng::BundleWriter bg(GameConst::kBundleOffset);
        bg.Add("bgm", Eng::AssetKind::AudioClip, LorqTest::Wav(0.5f));
        LorqTest::WriteBundle(AssetSubType::MusicBg, "bgm", bg);
        Eng::BundleWriter icons(GameConst::kBundleOffset);
        icons.Add("coin", Eng::AssetKind::Sprite, LorqTest::SolidPng(4, 4, 0xffcc00ff));
        icons.Add("gem", Eng::AssetKind::Sprite, LorqTest::SolidPng(4, 4, 0x00ccffff));
        icons.Add("note", Eng::AssetKind::Text, "not a sprite");
        LorqTest::WriteBundle(AssetSubType::UISprite, "icons", icons);
        Eng::BundleWriter bgTex(GameConst::kBundleOffset);
        bgTex.Add("sky", Eng::AssetKind::Texture, LorqTest::SolidPng(8, 8, 0x3366ffff));
        LorqTest::WriteBundle(AssetSubType::UITexture, "sky", bgTex);
        Eng::BundleWriter map(GameConst::kBundleOffset);
        map.Add("main", Eng::AssetKind::Scene, R"({"roots":[{"name":"MapRoot"}]})");
        LorqTest::WriteBundle(AssetSubType::Map, "main", map);
        Eng::BundleWriter fx(GameConst::kBundleOffset);
        fx.Add("spark", Eng::AssetKind::Template, R"({"name":"spark"})");
        LorqTest::WriteBundle(AssetSubType::FxUI, "spark", fx);
        preload = ModuleHub::Preload();
    }
    // Loaded bundles are held for the whole process, so they are dropped here; otherwise the next
    // test would not start fresh.
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }

    void Batch(const std::vector<std::pair<AssetSubType, std::string>>& pItems) {
        preload->Prepare();
        for (const auto& [type, name] : pItems) preload->AddObject(type, name);
        preload->OnProgress([this](float p) { progress.push_back(p); });
        preload->OnComplete([this] { ++completions; });
    }
    void WaitDone() {
        ASSERT_GE(host.FrameUntil([&] { return completions > 0; }), 0);
        host.Frame(10);
    }
};

const std::vector<std::pair<AssetSubType, std::string>> kThree = {
    {AssetSubType::MusicBg, "bgm"}, {AssetSubType::UISprite, "icons"}, {AssetSubType::Map, "main"}};

} // namespace

TEST_F(PreloadFixture, ThreeItemsReportAThirdAtATimeAndCompleteOnce) {
    // Fresh: every item arrives in a later frame. Warm: the clip and the sprites are kept, so they
    // arrive synchronously inside Start, the map later. Either way: 1/3, 2/3, 1, one completion.
    for (const bool warm : {false, true}) {
        SCOPED_TRACE(warm ? "warm" : "fresh");
        progress.clear();
        completions = 0;
        if (warm) ModuleHub::Scene()->UnloadMapAsync("main", nullptr);
        host.Frame(3);
        Batch(kThree);
        preload->Start();
        EXPECT_EQ(preload->totalCount(), 3);
        if (warm) {
            EXPECT_EQ(progress.size(), 2u);
        }
        WaitDone();
        ASSERT_EQ(progress.size(), 3u);
        EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
        EXPECT_FLOAT_EQ(progress[1], 2.0f / 3);
        EXPECT_FLOAT_EQ(progress[2], 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(AssetHub::GetCommomSprites("icons").Count(), 2); // the text asset is no sprite
    }
}

TEST_F(PreloadFixture, AnswersForAReplacedOrDisposedBatchAreIgnored) {
    // The old batch's items are still loading when a new batch starts: the new batch's progress
    // and completion come from its own items only.
    int oldCompletions = 0;
    Batch({{AssetSubType::MusicBg, "bgm"}, {AssetSubType::UISprite, "icons"}});
    preload->OnComplete([&] { ++oldCompletions; });
    preload->Start();
    Batch({{AssetSubType::UITexture, "sky"}, {AssetSubType::Map, "main"}});
    preload->Start();
    WaitDone();
    EXPECT_EQ(oldCompletions, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(preload->loadedCount(), 2);

    // Disposed while loading: nothing more is reported, and the pooled items went back to the pool.
    progress.clear();
    completions = 0;
    ModuleHub::Scene()->UnloadMapAsync("main", nullptr);
    host.Frame(8);
    Batch(kThree);
    preload->Start();
    const std::size_t idle = ReferencePool::GetPool<PreloadData>().size();
    const std::size_t reported = progress.size(); // the kept clip and sprites answered at once
    preload->OnEvent(ModuleState::Dispose);
    EXPECT_EQ(ReferencePool::GetPool<PreloadData>().size(), idle + 3u);
    host.Frame(30);
    EXPECT_EQ(progress.size(), reported);
    EXPECT_EQ(completions, 0);
}

TEST_F(PreloadFixture, EffectsTexturesAndAnEmptyBatchComplete) {
    Batch({{AssetSubType::FxUI, "spark"}, {AssetSubType::UITexture, "sky"}});
    preload->Start();
    WaitDone();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(AssetHub::GetCommomTexture("sky"));
    EXPECT_EQ(AssetHub::GetCommomTexture("sky")->width(), 8);

    completions = 0;
    progress.clear();
    Batch({});
    preload->Start();
    // Start alone finishes an empty batch: no frame runs before this check, and progress goes
    // straight to 1 instead of a share of zero items.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
}

TEST(AssetHub, ShortcutsAnswerWithTheRightKindOrNone) {
    LorqTest::TestHost host;
    LorqTest::WriteManifest();
    Eng::BundleWriter icons(GameConst::kBundleOffset);
    icons.Add("coin", Eng::AssetKind::Sprite, LorqTest::SolidPng(4, 4, 0xffcc00ff));
    icons.Add("note", Eng::AssetKind::Text, "text");
    LorqTest::WriteBundle(AssetSubType::UISprite, "icons", icons);

    EXPECT_EQ(AssetHub::GetCommomSprite("icons", "coin"), nullptr); // never requested
    AssetHub::Image coin, note;
    int answers = 0;
    AssetHub::LoadCommonSpriteAsync("icons", "coin", [&](AssetHub::Image s) {
        coin = s;
        ++answers;
    });
    AssetHub::LoadCommonSpriteAsync("icons", "note", [&](AssetHub::Image s) {
        note = s;
        ++answers;
    });
    AssetHub::LoadCommonSpriteAsync("icons", "coin", nullptr); // no callback: nothing to call
    ASSERT_GE(host.FrameUntil([&] { return answers == 2; }), 0);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width(), 4);
    EXPECT_EQ(note, nullptr);
    EXPECT_EQ(AssetHub::GetCommomSprite("icons", "coin"), coin);
    EXPECT_EQ(AssetHub::GetCommomFont("nofont"), nullptr);
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}

namespace {
struct PreloadWindowTest : LorqTest::WindowFixture {};
} // namespace

TEST_F(PreloadWindowTest, AWindowItemArrivesWhenItsTemplateIsPreloaded) {
    PreloadManager* preload = ModuleHub::Preload();
    std::vector<float> progress;
    int completions = 0;
    preload->Prepare();
    preload->AddUI<LorqTest::PlainWindow>();
    preload->AddUI<LorqTest::OtherWindow>();
    preload->OnProgress([&](float p) { progress.push_back(p); });
    preload->OnComplete([&] { ++completions; });
    // An assertion, since the next lines index the pool. The items stand there in the order of the
    // AddUI calls before Start has run.
    ASSERT_EQ(preload->loadingPool().Count(), 2);
    EXPECT_EQ(preload->loadingPool()[0]->name, ui->Find<LorqTest::PlainWindow>()->uiName());
    // The item points to the registered window itself, not to a copy, so the PreLoad state checked
    // at the end is that of the object Find returns.
    EXPECT_EQ(preload->loadingPool()[0]->shareObj, ui->Find<LorqTest::PlainWindow>());
    preload->Start();
    ASSERT_TRUE(Await([&] { return completions > 0; }));
    host.Frame(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(ui->Find<LorqTest::PlainWindow>()->state, ULifeState::PreLoad);
}
