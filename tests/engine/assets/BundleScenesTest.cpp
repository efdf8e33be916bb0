/*
 * Writes a bundle holding two scenes and a text, opens it, and follows the scenes' names through
 * SceneManager: they can be loaded by name while the bundle is open, and the name goes when it is
 * unloaded, though a scene already loaded stays.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineHost.h"

using namespace Eng;

TEST(BundleScenes, AnOpenBundleRegistersItsScenesUntilItCloses) {
    LorqTest::EngineHost host;
    BundleWriter w(43);
    w.Add("level", AssetKind::Scene, R"({"roots":[{"name":"Floor","children":[{"name":"Tile"}]},{"name":"Sky","active":false}]})");
    w.Add("broken", AssetKind::Scene, R"({"roots":[{"name":"Ok"},{"components":[{"type":"NoSuchComponent"}]}]})");
    // Sits in the same bundle as the scenes, so the HasScene check on it shows that registering
    // goes by asset kind.
    w.Add("note", AssetKind::Text, "not a scene");
    const std::string path = (host.streamingDir() / "level.mn").string();
    w.WriteFile(path);

    auto bundle = AssetBundle::LoadFromFile(path, 0, 43);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(SceneManager::HasScene("level"));
    EXPECT_FALSE(SceneManager::HasScene("note"));

    // Additive, so that loading "broken" later does not replace this scene, which is looked up
    // again after Unload.
    Scene* level = SceneManager::LoadScene("level", LoadSceneMode::Additive);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->rootCount(), 2);
    EXPECT_EQ(level->GetRootGameObjects()[0]->name, "Floor");
    EXPECT_EQ(level->GetRootGameObjects()[0]->transform()->childCount(), 1);
    EXPECT_FALSE(level->GetRootGameObjects()[1]->activeSelf());

    Scene* broken = SceneManager::LoadScene("broken", LoadSceneMode::Additive); // a bad root is left out
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->rootCount(), 1);
    EXPECT_TRUE(host.LogContains("root 1 left out"));

    bundle->Unload(true);
    EXPECT_FALSE(SceneManager::HasScene("level"));
    EXPECT_TRUE(SceneManager::GetSceneByName("level")); // loaded scenes stay
}
