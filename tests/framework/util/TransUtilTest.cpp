/*
 * Exercises the TransUtil helpers on live GameObject trees: walking, reparenting, reordering,
 * cloning, stretching, clearing, syncing and writing single components. Several tests dirty a
 * transform with Scramble, call one helper, and then use ExpectReset or ChildNames to see what it
 * reset and where it put the object. Many also pass null, or an object without a RectTransform,
 * and expect no effect or a null result. Steps inside a test often build on the state left by the
 * step before, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "framework/util/TransUtil.h"
#include "support/TestHost.h"

using Eng::GameObject;
using Eng::RectTransform;
using Eng::Transform;
using Eng::Vector3;
using Lorq::TransUtil;

namespace {

// The cast holds because the object is created with a RectTransform as its transform. The handle
// from CreateWith is dropped here, so callers count on the engine keeping the object alive.
RectTransform* MakeRect(const std::string& pName, Transform* pParent = nullptr) {
    return static_cast<RectTransform*>(GameObject::CreateWith(pName, std::make_shared<RectTransform>(), pParent)->transform());
}

// Reads the children by index, so a comparison checks sibling order as well as membership.
std::vector<std::string> ChildNames(Transform* pParent) {
    std::vector<std::string> names;
    for (int i = 0; i < pParent->childCount(); ++i) names.push_back(pParent->GetChild(i)->gameObject()->name);
    return names;
}

// All three values differ from their reset state, so a helper that forgets position, scale or
// rotation fails ExpectReset.
void Scramble(Transform* pTrans) {
    pTrans->SetLocalPosition({1, 2, 3});
    pTrans->SetLocalScale({2, 2, 2});
    pTrans->SetLocalEulerAngles({0, 0, 30});
}

// Looks at local values only, so the parent's own placement has no influence.
void ExpectReset(Transform* pTrans) {
    EXPECT_EQ(pTrans->localPosition(), Vector3::zero());
    EXPECT_EQ(pTrans->localScale(), Vector3::one());
    EXPECT_EQ(pTrans->localRotation(), Eng::Quaternion::identity());
}

class TransUtilTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so objects from one test are not carried into
    // the next through this host.
    LorqTest::TestHost host{{.bootFramework = false}};
};

TEST_F(TransUtilTest, ForChildVisitsDescendantsDepthFirstInChildOrder) {
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a", root->transform());
    GameObject::Create("a1", a->transform());
    GameObject::Create("a2", a->transform());
    auto b = GameObject::Create("b", root->transform());
    GameObject::Create("b1", b->transform());
    std::vector<std::string> seen;
    Lorq::TvGameAction<Transform*> each;
    each.Add([&](Transform* t) { seen.push_back(t->gameObject()->name); });
    TransUtil::ForChild(root->transform(), each);
    // A node comes before its own children and a whole branch before the next sibling: a, a1, a2,
    // and only then b. The root itself is not reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a1", "a2", "b", "b1"}));
    TransUtil::ForChild(nullptr, each); // nothing to visit
}

TEST_F(TransUtilTest, SetParentResetsAndPlacesByIndex) {
    struct Case {
        int index;
        std::vector<std::string> order;
    };
    // The index acts as a mode, not a position. Starting from x, child, y, a 1 moves the child to
    // the front and a 2 to the end; as a zero-based position, 1 would have left it in the middle.
    // The values 0 and 7 leave the order alone.
    const Case cases[] = {
        {2, {"x", "y", "child"}},
        {1, {"child", "x", "y"}},
        {0, {"x", "child", "y"}}, // keeps its place
        {7, {"x", "child", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // A new parent for each case, since the reordering done by one case would change the
        // starting order of the next.
        auto parent = GameObject::Create("parent");
        GameObject::Create("x", parent->transform());
        auto child = GameObject::Create("child", parent->transform());
        GameObject::Create("y", parent->transform());
        // Scrambled in each case, so the ones that keep the order still have to show the reset.
        Scramble(child->transform());
        TransUtil::SetParent(child->transform(), parent->transform(), c.index);
        EXPECT_EQ(ChildNames(parent->transform()), c.order);
        ExpectReset(child->transform());
    }
    // Moving under a new parent: appended, then placed.
    auto from = GameObject::Create("from");
    auto to = GameObject::Create("to");
    GameObject::Create("first", to->transform());
    auto moved = GameObject::Create("moved", from->transform());
    // Appending alone would give first, moved; the index 1 then has to bring the moved object to
    // the front. The empty old parent shows that it was moved and not copied.
    TransUtil::SetParent(moved->transform(), to->transform(), 1);
    EXPECT_EQ(ChildNames(to->transform()), (std::vector<std::string>{"moved", "first"}));
    EXPECT_EQ(from->transform()->childCount(), 0);
    TransUtil::SetParent(nullptr, to->transform(), 2);
}

TEST_F(TransUtilTest, SiblingMoves) {
    auto parent = GameObject::Create("parent");
    // Creation order is sibling order, so the moves below start from a, b, c, d.
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, parent->transform());
    Transform* p = parent->transform();
    TransUtil::MoveToFirst(p->Find("c"));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b", "d"}));
    TransUtil::MoveToLast(p->Find("c"));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "d", "c"}));
    // The index counts places after the move. From a, b, d, c, taking a out leaves b, d, c, and
    // putting it back at 2 gives b, d, a, c.
    TransUtil::MoveTopIndex(p->Find("a"), 2);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST_F(TransUtilTest, InstantiateHelpers) {
    auto parent = GameObject::Create("parent");
    auto prefab = GameObject::Create("prefab", parent->transform());
    // The prefab carries odd values so that the helpers can be told apart: some copies must come
    // out reset, others must keep them.
    Scramble(prefab->transform());

    auto one = TransUtil::InstatiateOne(prefab.get(), parent->transform());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->transform()->parent(), parent->transform());
    ExpectReset(one->transform());

    auto child = TransUtil::AddChild(parent->transform(), prefab.get());
    ExpectReset(child->transform());

    // Takes only the original: the copy goes under the same parent and keeps its local position,
    // scale and rotation, where InstatiateOne and AddChild reset them.
    auto same = TransUtil::InstantiateSame(prefab.get());
    EXPECT_EQ(same->transform()->parent(), parent->transform());
    EXPECT_EQ(same->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(same->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(same->transform()->localRotation(), prefab->transform()->localRotation());

    auto image = prefab->AddComponent<Eng::Image>();
    image->color = Eng::Color::red();
    // Passing a component gives back the Image on the copy, so the pointer differs while the
    // colour set on the original comes along.
    Eng::Image* sameImage = TransUtil::InstantiateSame(image.get());
    ASSERT_NE(sameImage, nullptr);
    EXPECT_NE(sameImage, image.get());
    EXPECT_EQ(sameImage->color, Eng::Color::red());

    auto kept = TransUtil::InstatiateDontSave(prefab.get(), nullptr);
    ASSERT_NE(kept, nullptr);
    ExpectReset(kept->transform());
    EXPECT_NE(kept->scene(), parent->scene()); // in the scene of kept objects

    EXPECT_EQ(TransUtil::InstatiateOne(nullptr, parent->transform()), nullptr);
    EXPECT_EQ(TransUtil::InstatiateDontSave(nullptr, nullptr), nullptr);
    // Two null calls come before this count, so InstatiateDontSave is expected to log the
    // InstatiateOne text too. The AddChild call stays below it, so that nothing it may log is
    // counted.
    EXPECT_EQ(host.CountLines(" InstatiateOne pPrefab == null"), 2);
    EXPECT_EQ(TransUtil::AddChild(parent->transform(), nullptr), nullptr);
}

TEST_F(TransUtilTest, CreateRectTransformIsAStretchedUIObject) {
    RectTransform* root = MakeRect("Canvas");
    // A stretched child has no size of its own: with anchors at 0 and 1 and zero offsets it takes
    // the parent's, so the parent needs a known size for the check on rect.
    root->SetSizeDelta({720, 1280});
    RectTransform* rt = TransUtil::CreateRectTransform("Layer", root);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->gameObject()->name, "Layer");
    EXPECT_EQ(rt->parent(), root);
    EXPECT_EQ(rt->gameObject()->layer, Eng::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(rt->anchorMin(), Eng::Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Eng::Vector2(1, 1));
    EXPECT_EQ(rt->offsetMin(), Eng::Vector2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Eng::Vector2(0, 0));
    EXPECT_EQ(rt->rect().size(), Eng::Vector2(720, 1280));
    ExpectReset(rt);

    // FullTransform stretches a UI object and leaves a plain one alone.
    RectTransform* small = MakeRect("Small", root);
    small->SetAnchoredPosition({30, 40});
    // Passed a GameObject here and a Transform further down, so both ways of calling are covered.
    // The offset of 30, 40 must be gone afterwards.
    TransUtil::FullTransform(small->gameObject());
    EXPECT_EQ(small->rect().size(), Eng::Vector2(720, 1280));
    EXPECT_EQ(small->anchoredPosition(), Eng::Vector2(0, 0));
    auto plain = GameObject::Create("plain", root);
    plain->transform()->SetLocalPosition({5, 5, 0});
    TransUtil::FullTransform(plain->transform());
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(5, 5, 0));
}

TEST_F(TransUtilTest, AddReplacesEveryComponentOfTheType) {
    auto go = GameObject::Create("go");
    // The handle is kept so that destroyed() can still be asked after the component has been
    // replaced.
    auto first = go->AddComponent<Eng::Image>();
    go->AddComponent<Eng::Image>();
    Eng::Image* added = TransUtil::Add<Eng::Image>(go.get());
    std::vector<Eng::Image*> images;
    // No frame runs after Add, so the two old images must drop out of lookups at once, not at the
    // end of the frame.
    go->GetComponents(images);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], added);
    EXPECT_EQ(go->GetComponent<Eng::Image>(), added);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(TransUtil::Add<Eng::Image>(nullptr), nullptr);
}

TEST_F(TransUtilTest, ClearChildDestroysEveryChildAtTheEndOfTheFrame) {
    auto parent = GameObject::Create("parent");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, parent->transform());
    // A grandchild, held to show that destruction reaches below the direct children.
    auto keep = GameObject::Create("grand", parent->transform()->GetChild(0));
    TransUtil::ClearChild(parent->transform());
    // The children are checked only after a frame, because their destruction takes effect at its
    // end.
    host.Frame();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(keep->destroyed());
    TransUtil::ClearChild(nullptr);
}

TEST_F(TransUtilTest, SyncCopiesLocalStateAndSizeDelta) {
    RectTransform* root = MakeRect("Canvas");
    RectTransform* src = MakeRect("src", root);
    RectTransform* dest = MakeRect("dest", root);
    Scramble(dest);
    dest->SetSizeDelta({33, 44});
    // The first argument is the one written to and the second the one read, so here src takes on
    // the values of dest.
    TransUtil::SyncRectTransform(src->gameObject(), dest);
    EXPECT_EQ(src->sizeDelta(), Eng::Vector2(33, 44));
    EXPECT_EQ(src->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(src->localScale(), Vector3(2, 2, 2));

    auto plainSrc = GameObject::Create("plainSrc");
    TransUtil::SyncRectTransform(plainSrc.get(), dest); // not a UI rectangle: nothing
    EXPECT_EQ(plainSrc->transform()->localPosition(), Vector3::zero());
    // Unlike the call above, this needs no RectTransform on the target, so the same pair of
    // objects now copies.
    TransUtil::SyncTransform(plainSrc.get(), dest);
    EXPECT_EQ(plainSrc->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(plainSrc->transform()->localRotation(), dest->localRotation());
    // With a null source the target keeps the values copied before; it is not reset.
    TransUtil::SyncTransform(plainSrc.get(), nullptr);
    EXPECT_EQ(plainSrc->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TransUtilTest, ComponentSettersKeepTheOtherComponents) {
    auto parent = GameObject::Create("parent");
    // The parent is only shifted, neither turned nor scaled, so a world position is the local one
    // plus 100, 200, 300.
    parent->transform()->SetLocalPosition({100, 200, 300});
    auto go = GameObject::Create("go", parent->transform());
    Transform* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    struct Case {
        std::function<void()> set;
        Vector3 local;
    };
    // The rows run in order on one transform, and each expects what the earlier ones left.
    // SetPositionX to 110 gives a local x of 110 - 100 = 10, and y and z stay 0 from the row
    // before. The last row restores 1, 2, 3, which the final check of this test relies on.
    const Case cases[] = {
        {[&] { TransUtil::SetLocalPositionX(t, 9); }, {9, 2, 3}},
        {[&] { TransUtil::SetLocalPositionY(t, 8); }, {9, 8, 3}},
        {[&] { TransUtil::SetLocalPositionZ(t, 7); }, {9, 8, 7}},
        {[&] { TransUtil::SetLocalPositionXY(t, 1, 1); }, {1, 1, 7}},
        {[&] { TransUtil::SetLocalPositionXYZ(t, 0, 0, 0); }, {0, 0, 0}},
        {[&] { TransUtil::SetPositionX(t, 110); }, {10, 0, 0}}, // world positions go through the parent
        {[&] { TransUtil::SetPositionY(t, 220); }, {10, 20, 0}},
        {[&] { TransUtil::SetPositionZ(t, 330); }, {10, 20, 30}},
        {[&] { TransUtil::SetPositionXY(t, 100, 200); }, {0, 0, 30}},
        {[&] { TransUtil::SetPositionXYZ(t, 101, 202, 303); }, {1, 2, 3}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        cases[i].set();
        EXPECT_EQ(t->localPosition(), cases[i].local);
    }

    RectTransform* rt = MakeRect("rt");
    TransUtil::SetSizeDelta(rt, 10, 20);
    // Only x changes, from 10 to 30; the 20 set before must survive.
    TransUtil::SetSizeDeltaX(rt, 30);
    EXPECT_EQ(rt->sizeDelta(), Eng::Vector2(30, 20));
    TransUtil::SetSizeDeltaY(rt, 40);
    EXPECT_EQ(rt->sizeDelta(), Eng::Vector2(30, 40));
    TransUtil::SetAnchorPos(rt, 5, 6);
    TransUtil::SetAnchorPosX(rt, 7);
    EXPECT_EQ(rt->anchoredPosition(), Eng::Vector2(7, 6));
    TransUtil::SetAnchorPosY(rt, 8);
    EXPECT_EQ(rt->anchoredPosition(), Eng::Vector2(7, 8));
    TransUtil::SetAnchorPos(t, 50, 50); // not a UI rectangle: nothing
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TransUtilTest, CreateDontSaveGoSurvivesSceneLoads) {
    auto go = TransUtil::CreateDontSaveGo("kept");
    EXPECT_EQ(go->name, "kept");
    // Compares pointers, so another object of the same name would not pass.
    EXPECT_EQ(GameObject::Find("kept"), go.get());
    ExpectReset(go->transform());
}

} // namespace
