/*
 * Checks how a RectTransform derives its rect and local position from anchors, pivot, size delta
 * and anchored position, and that offsets, resizing and copying agree with that rule. The fixture
 * starts an engine host and a root rect, and the tests hang further rects below it, set their
 * layout and read the result back at once, with no frame run in between. A rect is measured from
 * its own pivot, while a local position runs from the parent's pivot, so the two differ even for
 * the same corner.
 */
#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "support/EngineHost.h"

using Eng::GameObject;
using Eng::Rect;
using Eng::RectTransform;
using Eng::Vector2;

using LorqTest::ExpectNear;

namespace {

// CreateWith receives the RectTransform as the object's transform, which is what makes the
// static_cast valid. The local handle is dropped on return, so callers rely on the engine to keep
// the object alive.
RectTransform* MakeRect(const std::string& pName, Eng::Transform* pParent = nullptr) {
    auto go = GameObject::CreateWith(pName, std::make_shared<RectTransform>(), pParent);
    return static_cast<RectTransform*>(go->transform());
}

class RectTransformTest : public ::testing::Test {
protected:
    // Built before SetUp runs, so the engine is up when the root is made. GoogleTest makes a new
    // fixture for each test, so no objects carry over.
    LorqTest::EngineHost host;
    RectTransform* root = nullptr;

    void SetUp() override {
        // A 720 x 1280 root with its pivot in the middle: its rect runs from (-360, -640).
        root = MakeRect("Root");
        root->SetSizeDelta({720, 1280});
    }
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndAnchoredPosition) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;
        Vector2 localPosition;
    };
    // Size is the parent's size times the anchor span, plus the size delta. The rect starts at
    // minus pivot times size, and the local position is the anchor point plus the anchored
    // position. For the top stretch: width 720 * 1 + 0 = 720, height 1280 * 0 + 80 = 80, start
    // (-360, -80), and y = 640 - 10 = 630.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"lower-left corner, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50}, {-355, -635}},
        {"upper-right corner, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {-100, -50, 100, 50}, {360, 640}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-360, -640, 720, 1280}, {0, 0}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-350, -620, 700, 1240}, {0, 0}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -10}, {-360, -80, 720, 80}, {0, 630}},
        {"stretch, pivot lower-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 720, 1280}, {-360, -640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* t = MakeRect(c.what, root);
        t->SetAnchorMin(c.anchorMin);
        t->SetAnchorMax(c.anchorMax);
        t->SetPivot(c.pivot);
        t->SetSizeDelta(c.sizeDelta);
        t->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(t->rect(), c.rect);
        ExpectNear(t->localPosition(), Eng::Vector3(c.localPosition));
        ExpectNear(t->anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOtherEdge) {
    RectTransform* t = MakeRect("Panel", root);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetOffsetMin({10, 20});
    t->SetOffsetMax({-30, -40});
    ExpectNear(t->offsetMin(), {10, 20});
    ExpectNear(t->offsetMax(), {-30, -40});
    // The size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. With full
    // stretch the size is then 720 - 40 = 680 by 1280 - 60 = 1220.
    ExpectNear(t->sizeDelta(), {-40, -60});
    EXPECT_EQ(t->rect().size(), Vector2(680, 1220));
    // The lower-left corner sits 10 and 20 in from the parent's lower-left corner.
    const auto corners = t->GetWorldCorners();
    ExpectNear(corners[0], {-350, -620});
    // Corner 0 is the lower left and corner 2 the upper right: 360 - 30 = 330 and 640 - 40 = 600.
    ExpectNear(corners[2], {330, 600});

    // Stretching over the parent: zero offsets.
    t->SetOffsetMin({0, 0});
    t->SetOffsetMax({0, 0});
    EXPECT_EQ(t->rect(), Rect(-360, -640, 720, 1280));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForStretch) {
    RectTransform* t = MakeRect("Bar", root);
    t->SetAnchorMin({0, 0.5f});
    t->SetAnchorMax({0.5f, 0.5f}); // stretched over half the width
    t->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
    t->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_EQ(t->rect().size(), Vector2(400, 30));
    // The anchors already span 360 of the 720 units, so a width of 400 needs a delta of 40.
    // Vertically they coincide, so the delta is the height itself.
    ExpectNear(t->sizeDelta(), {40, 30});
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    RectTransform* panel = MakeRect("Panel", root);
    panel->SetSizeDelta({200, 100});
    RectTransform* corner = MakeRect("Corner", panel);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetSizeDelta({10, 10});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = MakeRect("Fill", panel);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* inner = MakeRect("Inner", fill);
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({0, 0});
    inner->SetAnchoredPosition({1, 1});
    // The corner hangs from the panel's upper right at (100, 50), less 5 each way. The inner rect
    // hangs from the lower left of fill at (-100, -50), plus 1 each way.
    ExpectNear(corner->localPosition(), {95, 45});
    ExpectNear(inner->localPosition(), {-99, -49});

    // Nothing but the panel is changed. The corner's anchor point moves to (200, 150), and fill
    // passes the new size on to inner although its own size delta stays zero.
    panel->SetSizeDelta({400, 300});
    ExpectNear(corner->anchoredPosition(), {-5, -5});
    ExpectNear(corner->localPosition(), {195, 145});
    EXPECT_EQ(fill->rect().size(), Vector2(400, 300));
    ExpectNear(inner->localPosition(), {-199, -149}); // two levels down follows too
}

TEST_F(RectTransformTest, RootAndPlainParentUseAnEmptyParentRect) {
    RectTransform* lone = MakeRect("Lone");
    lone->SetAnchorMin({0, 0});
    lone->SetAnchorMax({1, 1});
    lone->SetSizeDelta({50, 60});
    lone->SetAnchoredPosition({3, 4});
    // Without a parent the full stretch adds nothing, so the size is the size delta alone and the
    // local position equals the anchored one.
    EXPECT_EQ(lone->rect(), Rect(-25, -30, 50, 60));
    ExpectNear(lone->localPosition(), {3, 4});

    auto plain = GameObject::Create("Plain", root);
    RectTransform* under = MakeRect("Under", plain->transform());
    // The search for a parent rect stops at the plain Transform and does not go on to the root
    // above it.
    EXPECT_EQ(under->parentRect(), Rect::zero());
}

TEST_F(RectTransformTest, InstantiateCopiesTheLayout) {
    RectTransform* t = MakeRect("Item", root);
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 1});
    t->SetSizeDelta({-10, 60});
    t->SetAnchoredPosition({0, -20});
    // The copy goes under the same root because its stretched width depends on the parent: 720 -
    // 10 = 710. Under another parent the rects could differ with equal settings.
    auto copy = Eng::Instantiate(*t->gameObject(), root);
    auto* ct = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->anchorMin(), t->anchorMin());
    EXPECT_EQ(ct->anchorMax(), t->anchorMax());
    EXPECT_EQ(ct->pivot(), t->pivot());
    EXPECT_EQ(ct->sizeDelta(), t->sizeDelta());
    ExpectNear(ct->anchoredPosition(), {0, -20});
    EXPECT_EQ(ct->rect(), t->rect());
}

} // namespace
