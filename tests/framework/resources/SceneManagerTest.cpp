#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/app/ModuleHub.h"
#include "framework/resources/SceneManager.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// The host is a member, so it exists before SetUp writes bundles and is still alive when TearDown
// unloads them.
struct MapFixture : ::testing::Test {
    LorqTest::TestHost host;

    void SetUp() override {
        LorqTest::WriteManifest();
        Eng::BundleWriter map(GameConst::kBundleOffset);
        // Two roots, "MapRoot" and "Line"; "Wall" is a child and is not counted by rootCount.
        map.Add("main", Eng::AssetKind::Scene, R"({"roots":[{"name":"MapRoot","children":[{"name":"Wall"}]},{"name":"Line"}]})");
        LorqTest::WriteBundle(AssetSubType::Map, "main", map);
    }
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }
};

TEST_F(MapFixture, MapLoadsAdditivelyOnceAndASecondRequestInFlightIsIgnored) {
    SceneManager* scenes = ModuleHub::Scene();
    int first = 0, second = 0;
    scenes->LoadMapAsync("main", [&] {
        ++first;
        EXPECT_TRUE(Eng::GameObject::Find("MapRoot")); // the scene's objects exist by then
    });
    scenes->LoadMapAsync("main", [&] { ++second; });
    EXPECT_TRUE(scenes->curLoadData().isLoading());
    ASSERT_GE(host.FrameUntil([&] { return first > 0; }), 0);
    host.Frame(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(scenes->curLoadData().isLoading());
    Eng::Scene* scene = Eng::SceneManager::GetSceneByName("main");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->rootCount(), 2);
    EXPECT_TRUE(Eng::SceneManager::GetSceneByName("Launch")); // additive: the launch scene stays

    bool unloaded = false;
    scenes->UnloadMapAsync("main", [&] { unloaded = true; });
    ASSERT_GE(host.FrameUntil([&] { return unloaded; }), 0);
    EXPECT_FALSE(Eng::SceneManager::GetSceneByName("main"));
    host.Frame(8); // the bundle closes 5 frames after its release, and its scene goes with it
    EXPECT_FALSE(Eng::SceneManager::HasScene("main"));
}

TEST_F(MapFixture, MissingMapIsReportedAndDoesNotBlockTheNextLoad) {
    SceneManager* scenes = ModuleHub::Scene();
    bool called = false;
    std::vector<std::string> failures;
    scenes->LoadMapAsync(
        "nowhere", [&] { called = true; }, [&](const std::string& pWhy) { failures.push_back(pWhy); });
    ASSERT_GE(host.FrameUntil([&] { return !scenes->curLoadData().isLoading(); }), 0);
    EXPECT_FALSE(called);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(host.LogContains("Load Map Error: nowhere: " + failures[0]));

    // A map that loads never hears of a failure.
    bool loaded = false;
    scenes->LoadMapAsync(
        "main", [&] { loaded = true; }, [&](const std::string& pWhy) { failures.push_back(pWhy); });
    EXPECT_GE(host.FrameUntil([&] { return loaded; }), 0);
    host.Frame(5);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(MapFixture, ClearDropsTheLoadInFlightSilently) {
    SceneManager* scenes = ModuleHub::Scene();
    bool called = false;
    scenes->LoadMapAsync("main", [&] { called = true; });
    scenes->Clear();
    // Long enough for the load to have finished had it gone on; neither the callback nor the scene
    // may appear.
    host.Frame(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Eng::SceneManager::GetSceneByName("main"));
}

TEST(LorqSceneManager, SceneCallbacksComeOnceInTheLatePassEvenWithoutAnEngineOperation) {
    LorqTest::TestHost host;
    Eng::SceneManager::RegisterScene("Extra", [](Eng::Scene&) { Eng::GameObject::Create("ExtraRoot"); });
    SceneManager* scenes = ModuleHub::Scene();
    std::vector<std::string> loaded;
    int unloadedMissing = 0;
    scenes->LoadSceneAsync("Extra", Eng::LoadSceneMode::Additive, [&](const std::string& n) { loaded.push_back(n); });
    scenes->LoadSceneAsync("Unknown", Eng::LoadSceneMode::Additive, [&](const std::string& n) { loaded.push_back(n); });
    scenes->UnloadSceneAsync("NotLoaded", [&] { ++unloadedMissing; });
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(unloadedMissing, 0);
    host.Frame(); // the engine loads at the start of the frame, the answers come in its late pass
    EXPECT_EQ(loaded, (std::vector<std::string>{"Unknown", "Extra"}));
    EXPECT_EQ(unloadedMissing, 1);
    host.Frame(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Unknown", "Extra"}));
    EXPECT_EQ(unloadedMissing, 1);
    EXPECT_TRUE(Eng::SceneManager::GetSceneByName("Extra"));
}

} // namespace
