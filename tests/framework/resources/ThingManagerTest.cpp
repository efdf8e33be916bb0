#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/ReferencePool.h"
#include "framework/resources/GameObjectPool.h"
#include "framework/resources/ThingCallbackData.h"
#include "framework/resources/ThingManager.h"
#include "framework/resources/TransformHub.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"

using namespace Lorq;
using GoPtr = std::shared_ptr<Eng::GameObject>;

namespace {

// One bundle with a template, "4", and a text, "about", so that pooled and plain requests can be
// tested side by side.
struct ThingFixture : ::testing::Test {
    LorqTest::TestHost host;

    void SetUp() override {
        LorqTest::WriteManifest();
        Eng::BundleWriter fruit(GameConst::kBundleOffset);
        fruit.Add("4", Eng::AssetKind::Template, R"({"tag":"Fruit","children":[{"name":"shine"}]})");
        fruit.Add("about", Eng::AssetKind::Text, "four");
        LorqTest::WriteBundle(AssetSubType::Thing, "fruit", fruit);
    }
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }

    // Steps frames until the condition holds; a negative result from FrameUntil means it never
    // did.
    bool Await(const std::function<bool()>& pDone) { return host.FrameUntil(pDone) >= 0; }
};

TEST_F(ThingFixture, PoolParksItsOriginalAndHandsOutOldestFirst) {
    auto original = Eng::GameObject::Create("kind", TransformHub::poolTransform());
    GameObjectPool pool = GameObjectPool::Init(original.get());
    EXPECT_FALSE(original->activeSelf());
    EXPECT_EQ(original->transform()->position(), GameObjectPool::mMissingPos);

    GoPtr a = pool.Get(); // empty: a clone of the original, named like it, under its parent
    GoPtr b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, original);
    EXPECT_EQ(a->name, "kind");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), TransformHub::poolTransform());

    pool.Return(a.get());
    pool.Return(b.get());
    pool.Return(a.get()); // already pooled: ignored, or a would be handed out twice
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.count(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.count(), 0);

    pool.Return(b.get());
    Eng::DestroyImmediate(b.get()); // destroyed while pooled: skipped, a fresh clone comes instead
    GoPtr c = pool.Get();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->destroyed());
}

TEST_F(ThingFixture, RequestsMergedWhileLoadingEachGetTheirOwnInstance) {
    ThingManager* things = ModuleHub::Thing();
    std::vector<GoPtr> got;
    for (int i = 0; i < 3; ++i) things->GetThingGoInPool("fruit", "4", [&](const GoPtr& go) { got.push_back(go); });
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(things->IsLoading("fruit_4"));
    ASSERT_TRUE(Await([&] { return got.size() == 3; }));

    std::set<GoPtr> distinct(got.begin(), got.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const GoPtr& go : got) {
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->name, "4");
        EXPECT_EQ(go->tag, "Fruit");
        EXPECT_EQ(go->transform()->childCount(), 1);
    }
    GameObjectPool* pool = things->FindPool("fruit_4");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->count(), 0);
    EXPECT_FALSE(pool->origineGo()->activeSelf());
    EXPECT_EQ(Eng::AssetBundle::GetAllLoadedAssetBundles().size(), 1u); // one open of the fruit bundle

    // Returned: inactive under "GoPool"; the next request is answered at once with it.
    for (const GoPtr& go : got) things->ReturnThingToPool("fruit", "4", go.get());
    EXPECT_EQ(pool->count(), 3);
    EXPECT_EQ(got[0]->transform()->parent()->gameObject()->name, "GoPool");
    GoPtr again;
    things->GetThingGoInPool("fruit", "4", [&](const GoPtr& go) { again = go; });
    EXPECT_EQ(again, got[0]);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(ThingFixture, ReturnUnderAnUnknownKeyMakesTheObjectTheNewPoolsOriginal) {
    ThingManager* things = ModuleHub::Thing();
    auto stray = Eng::GameObject::Create("bomb");
    // No "fx" bundle is written here, so the pool can only come from the returned object.
    things->ReturnThingToPool("fx", "bomb", stray.get());
    GameObjectPool* pool = things->FindPool("fx_bomb");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->origineGo(), stray.get());
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(stray->transform()->position(), GameObjectPool::mMissingPos);
    GoPtr next;
    things->GetThingGoInPool("fx", "bomb", [&](const GoPtr& go) { next = go; });
    // The original was returned as well, so it is itself waiting in the pool and is handed out
    // instead of a clone. A pool made by Init alone clones on its first Get.
    EXPECT_EQ(next, stray);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(ThingFixture, MissingTemplateAnswersEveryWaiterWithNothing) {
    ThingManager* things = ModuleHub::Thing();
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        things->GetThingGoInPool("fruit", "99", [&](const GoPtr& go) {
            EXPECT_FALSE(go);
            ++answers;
        });
    ASSERT_TRUE(Await([&] { return answers == 2; }));
    EXPECT_TRUE(host.LogContains("Can Not Found Thing: fruit_99"));
    EXPECT_FALSE(things->IsLoading("fruit_99")); // a later request tries again
    EXPECT_FALSE(things->FindPool("fruit_99"));
}

TEST_F(ThingFixture, TemplateArrivingAfterAResetIsNotInstantiatedAndItsBundleCloses) {
    ThingManager* things = ModuleHub::Thing();
    bool answered = false;
    things->GetThingGoInPool("fruit", "4", [&](const GoPtr&) { answered = true; });
    things->OnEvent(ModuleState::Dispose); // forgets the waiting request
    EXPECT_FALSE(things->IsLoading("fruit_4"));
    host.Frame(12); // answered in a later frame; the bundle closes 5 frames after its release
    EXPECT_FALSE(answered);
    EXPECT_FALSE(things->FindPool("fruit_4"));
    EXPECT_TRUE(Eng::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(ThingFixture, PlainAssetsOfAThingBundleAreMergedAndNotPooled) {
    ThingManager* things = ModuleHub::Thing();
    std::vector<std::string> texts;
    for (int i = 0; i < 2; ++i)
        things->GetThingText("fruit", "about", [&](const std::shared_ptr<Eng::TextAsset>& t) { texts.push_back(t ? t->text() : "none"); });
    // Both requests are answered, though the second only joined the first one's load.
    ASSERT_TRUE(Await([&] { return texts.size() == 2; }));
    EXPECT_EQ(texts, (std::vector<std::string>{"four", "four"}));
    EXPECT_FALSE(things->FindPool("fruit_about"));
    // Kept by the asset manager: a later request is answered at once. A sprite request for a
    // text gets nothing.
    bool noSprite = false;
    // No frame is run before the check, so this answer comes inside the call. The loaded asset is
    // of the wrong kind and is passed on as null.
    things->GetThingSprite("fruit", "about", [&](const std::shared_ptr<Eng::Sprite>& s) { noSprite = !s; });
    EXPECT_TRUE(noSprite);
}

TEST(ThingCallbackData, ThrowingCallbackStopsTheRestAndTheSetIsStillReleased) {
    LorqTest::TestHost host;
    std::vector<int> calls;
    ThingCallbackData* data = ThingCallbackData::Get(ThingCallbackData::GoCallback([&](const GoPtr&) { calls.push_back(1); }));
    data->AddCallback(ThingCallbackData::GoCallback([&](const GoPtr&) {
        calls.push_back(2);
        throw std::runtime_error("boom");
    }));
    data->AddCallback(ThingCallbackData::GoCallback([&](const GoPtr&) { calls.push_back(3); }));
    data->AddCallback(ThingCallbackData::TextCallback([&](const std::shared_ptr<Eng::TextAsset>&) { calls.push_back(4); }));
    auto go = Eng::GameObject::Create("x");
    data->InvokeCallback(go);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data->mIsDispose);
    EXPECT_TRUE(host.LogContains("boom"));
    ThingCallbackData::Release(data); // a second release is harmless
    EXPECT_EQ(ReferencePool::GetPool<ThingCallbackData>().size(), 1u);
}

TEST(ThingCallbackData, EachCallbackGetsTheObjectOnlyWhenItIsOfItsKind) {
    LorqTest::TestHost host;
    auto text = std::make_shared<Eng::TextAsset>("t", "hello");
    bool goNull = false, textOk = false;
    ThingCallbackData* data = ThingCallbackData::Get(ThingCallbackData::GoCallback([&](const GoPtr& g) { goNull = !g; }));
    data->AddCallback(
        ThingCallbackData::TextCallback([&](const std::shared_ptr<Eng::TextAsset>& t) { textOk = t && t->text() == "hello"; }));
    data->InvokeCallback(text);
    EXPECT_TRUE(goNull);
    EXPECT_TRUE(textOk);
}

} // namespace
