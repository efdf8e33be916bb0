/*
 * Checks small UI widgets on a booted host: screen scalers, the notch adapter, a light that
 * alternates two images and a press scale, plus the window manager's walk over shown windows. Most
 * tests build their widget with Make, which wakes it under the middle layer, and then read its
 * transform back. The screen size and TovlinApp::isFullScreen are shared by whatever runs next, so
 * the tests that change them set them back once they have what they need.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/app/TovlinApp.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/widget/U2DAdapterScaler.h"
#include "framework/ui/widget/U2DMatchScreenScaler.h"
#include "framework/ui/widget/UImageLight.h"
#include "framework/ui/widget/UIphoneXAdapter.h"
#include "framework/ui/widget/UScale.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;

namespace {

struct WidgetTest : LorqTest::WindowFixture {
    // A UI object under the middle layer with T added while inactive, so pSetup runs before it wakes.
    template <class T>
    T* Make(const std::function<void(T&)>& pSetup = nullptr) {
        auto go = Eng::GameObject::CreateWith("w", std::make_shared<Eng::RectTransform>(), TransformHub::middleUI.Get());
        go->SetActive(false);
        // Callers use this pointer after the local go has gone out of scope, so they rely on the
        // hierarchy under middleUI to hold the object.
        T* c = go->AddComponent<T>().get();
        if (pSetup) pSetup(*c);
        go->SetActive(true);
        return c;
    }
    void Screen(int pW, int pH) {
        Eng::Screen::SetResolution(pW, pH);
        host.Frame();
    }
};

TEST_F(WidgetTest, ScreenScalersFollowTheCanvasWidth) {
    EXPECT_EQ(Make<U2DMatchScreenScaler>()->transform()->localScale().x, 1) << "720 wide: unchanged";
    Screen(810, 1280);
    ASSERT_FLOAT_EQ(TransformHub::winWidth, 720) << "measured once, at the start";
    // winWidth stays 720 while the screen is now 810 wide, so the factor is 810 / 720 = 1.125 on
    // both axes. The extra is added after scaling, here to x only, giving 1.225.
    auto* match = Make<U2DMatchScreenScaler>([](auto& s) { s.extra = {0.1f, 0, 0}; });
    EXPECT_FLOAT_EQ(match->transform()->localScale().x, 1.125f + 0.1f);
    EXPECT_FLOAT_EQ(match->transform()->localScale().y, 1.125f);
    // This scaler stretches x by the same 1.125 but leaves y at 1.
    auto* width = Make<U2DAdapterScaler>();
    EXPECT_FLOAT_EQ(width->transform()->localScale().x, 1.125f);
    EXPECT_FLOAT_EQ(width->transform()->localScale().y, 1);
    Screen(720, 1280);
}

TEST_F(WidgetTest, NotchAdapterActsOnFullScreenDevicesOnly) {
    auto* plain = Make<UIphoneXAdapter>();
    host.Frame();
    EXPECT_FLOAT_EQ(static_cast<Eng::RectTransform*>(plain->transform())->sizeDelta().y, 100);
    TovlinApp::isFullScreen = true;
    auto* tall = Make<UIphoneXAdapter>();
    auto* moved = Make<UIphoneXAdapter>([](auto& a) { a.type = UIphoneXAdapter::XAdapterType::Pos; });
    // The flag has to stay set until this frame has run, because the result is read only after it.
    // The default type grows the height by 53, from 100 to 153; Pos moves the object up by 53
    // instead.
    host.Frame();
    TovlinApp::isFullScreen = false;
    EXPECT_FLOAT_EQ(static_cast<Eng::RectTransform*>(tall->transform())->sizeDelta().y, 153);
    EXPECT_FLOAT_EQ(static_cast<Eng::RectTransform*>(moved->transform())->anchoredPosition().y, 53);
}

TEST_F(WidgetTest, LightSwapsItsGraphicsEveryGap) {
    auto root = Eng::GameObject::CreateWith("light", std::make_shared<Eng::RectTransform>(), TransformHub::middleUI.Get());
    root->SetActive(false);
    auto* g1 =
        Eng::GameObject::CreateWith("a", std::make_shared<Eng::RectTransform>(), root->transform())->AddComponent<Eng::Image>().get();
    auto* g2 =
        Eng::GameObject::CreateWith("b", std::make_shared<Eng::RectTransform>(), root->transform())->AddComponent<Eng::Image>().get();
    auto* light = root->AddComponent<UImageLight>().get();
    Eng::FieldReader::Read(UImageLight::Fields(), *light, {{"mGap", 0.5}, {"graphic1", "a"}, {"graphic2", "b"}});
    root->SetActive(true);
    EXPECT_EQ((std::pair{g1->enabled(), g2->enabled()}), (std::pair{false, true})) << "the first swap at once";
    // Each step ends just past a multiple of the 0.5 gap: 0.51 is after the swap due at 0.5, and
    // 1.01 is after the one due at 1.0.
    host.AdvanceGame(0.51f);
    EXPECT_EQ((std::pair{g1->enabled(), g2->enabled()}), (std::pair{true, false}));
    host.AdvanceGame(0.5f);
    EXPECT_EQ((std::pair{g1->enabled(), g2->enabled()}), (std::pair{false, true}));
}

TEST_F(WidgetTest, PressScaleShrinksWhileDown) {
    // Starting from 2 rather than 1 shows that the release goes back to the widget's own scale.
    auto* s = Make<UScale>([](auto& c) { c.transform()->SetLocalScale({2, 2, 1}); });
    Eng::PointerEventData e;
    s->OnPointerDown(e);
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1.9f);
    s->OnPointerUp(e);
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 2);
}

TEST_F(WidgetTest, ForEachShowUIVisitsShownWindowsAndContainsFrameworkExceptions) {
    OpenShown<LorqTest::PlainWindow>();
    OpenShown<LorqTest::EaseWindow>();
    ui->Get<LorqTest::OtherWindow>(); // cached, never shown
    std::vector<std::string> seen;
    // The callback records the name before it throws, so a second name in the list proves that the
    // walk caught the first exception and went on. Each throw leaves one log line, hence two.
    ui->ForEachShowUI([&seen](BUController* w) {
        seen.push_back(w->name);
        throw TvGameException("ZK_keep going");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"PlainWindow", "EaseWindow"}));
    EXPECT_EQ(host.CountLines("ZK_keep going"), 2);
}

} // namespace
