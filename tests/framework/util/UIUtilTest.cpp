/*
 * Checks the UIUtil helpers for rich text tags, image alpha, the raycast switch and the question
 * whether the pointer is over UI. The text tests need no engine, while the others create a
 * TestHost. The IsTouchUI tests share a canvas with one button, inject pointer input, run a frame
 * so that it is taken in, and then ask.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/app/TovlinApp.h"
#include "framework/util/UIUtil.h"
#include "support/TestHost.h"

using Eng::GameObject;
using Eng::RectTransform;
using Lorq::UIUtil;

namespace {

TEST(UIUtilTest, RichTextWrappers) {
    EXPECT_EQ(UIUtil::WrapSize(40, "Score"), "<size=40>Score</size>");
    EXPECT_EQ(UIUtil::WrapColor("FF0000", "Score"), "<color=#FF0000>Score</color>");
    // The text comes first here but last in the single wrappers. The size tag encloses the colour
    // tag.
    EXPECT_EQ(UIUtil::WrapSizeAndColor("Score", "FF0000", 40), "<size=40><color=#FF0000>Score</color></size>");
    EXPECT_EQ(UIUtil::WrapSizeAndColor("", "00ff00", 0), "<size=0><color=#00ff00></color></size>");
}

TEST(UIUtilTest, AlphaAndRaycastTarget) {
    LorqTest::TestHost host{{.bootFramework = false}};
    auto go = GameObject::Create("img");
    auto img = go->AddComponent<Eng::Image>();
    img->color = Eng::Color(0.1f, 0.2f, 0.3f, 1);
    UIUtil::SetAlpha(img.get(), 0.25f);
    EXPECT_EQ(img->color, Eng::Color(0.1f, 0.2f, 0.3f, 0.25f));
    UIUtil::SetAlpha(nullptr, 1);

    // Switched off first, so that the check below proves the helper turned it on.
    img->raycastTarget = false;
    UIUtil::AddRaycastTarget(go.get());
    EXPECT_TRUE(img->raycastTarget);
    auto bare = GameObject::Create("bare");
    UIUtil::AddRaycastTarget(bare.get()); // no graphic: nothing to switch
    UIUtil::AddRaycastTarget(nullptr);
}

class IsTouchUITest : public ::testing::Test {
protected:
    LorqTest::TestHost host;
    Eng::Image* button = nullptr;

    // Adds no event system, because one test needs it to be absent; the others call AddEventSystem
    // themselves.
    void SetUp() override {
        // A screen-sized root centred on the screen, and a 100 x 100 button in its middle.
        auto canvas = GameObject::CreateWith("Canvas", std::make_shared<RectTransform>());
        canvas->AddComponent<Eng::Canvas>();
        auto* root = static_cast<RectTransform*>(canvas->transform());
        root->SetSizeDelta({720, 1280});
        // Half of 720 x 1280, so the button's centre lies at pointer position 360, 640.
        root->SetLocalPosition({360, 640, 0});
        auto go = GameObject::CreateWith("Button", std::make_shared<RectTransform>(), root);
        button = go->AddComponent<Eng::Image>().get();
    }
    // The flag is static and would otherwise leak into later tests.
    void TearDown() override { Lorq::TovlinApp::isMobile = false; }

    void AddEventSystem() { GameObject::Create("EventSystem")->AddComponent<Eng::EventSystem>(); }
};

TEST_F(IsTouchUITest, FalseWithoutAnEventSystem) {
    // Right on the button, so only the lack of an event system can make the answer false.
    host.PointerDown(360, 640);
    host.Frame();
    EXPECT_FALSE(UIUtil::IsTouchUI());
}

TEST_F(IsTouchUITest, MousePointerOverAGraphic) {
    AddEventSystem();
    Eng::Input::InjectPointerMove({360, 640});
    host.Frame();
    EXPECT_TRUE(UIUtil::IsTouchUI());
    Eng::Input::InjectPointerMove({100, 100});
    host.Frame();
    EXPECT_FALSE(UIUtil::IsTouchUI());
    // Just inside the corner: the button reaches 360 + 50 = 410 and 640 + 50 = 690.
    Eng::Input::InjectPointerMove({405, 685});
    host.Frame();
    EXPECT_TRUE(UIUtil::IsTouchUI());
    // No frame runs between these changes and the questions, so the answer must follow the
    // button's current state.
    button->raycastTarget = false;
    EXPECT_FALSE(UIUtil::IsTouchUI());
    button->raycastTarget = true;
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(UIUtil::IsTouchUI());
}

TEST_F(IsTouchUITest, MobileAsksTheFirstTouchAndNeedsAFingerDown) {
    AddEventSystem();
    Lorq::TovlinApp::isMobile = true;
    Eng::Input::InjectPointerMove({360, 640});
    host.Frame();
    EXPECT_FALSE(UIUtil::IsTouchUI()); // hovering is no touch
    host.PointerDown(360, 640);
    host.Frame();
    EXPECT_TRUE(UIUtil::IsTouchUI());
    host.PointerUp(360, 640);
    host.Frame();
    EXPECT_FALSE(UIUtil::IsTouchUI());
}

} // namespace
