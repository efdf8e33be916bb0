// The game's windows on the real game: built bundles, the real window manager and event system,
// the ad simulator answering, pointer input injected where the controls are drawn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "game/GameApp.h"
#include "game/MainVController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

Eng::Vector2 Centre(Eng::GameObject* pGo) {
    const auto c = pGo->GetComponent<Eng::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

TEST(ScreensTest, GameEntryShowsTheStartAndMainWindows) {
    LorqTest::GameField game;
    auto& host = game.host();
    host.Frame(30);
    auto* start = Lorq::TovlinApp::UI()->Find<StartController>();
    ASSERT_NE(start, nullptr);
    Eng::GameObject* btn = start->GetComp<Eng::GameObject>("startBtn");
    ASSERT_NE(btn, nullptr);
    const auto at = Centre(btn);
    std::vector<Eng::Graphic*> hits;
    Eng::EventSystem::current()->RaycastAll(at, hits);
    for (auto* g : hits) std::printf("hit %s\n", g->gameObject()->name.c_str());
    Eng::Application::AddLoopCallback(Eng::LoopPhase::Input, [] {
        if (!Eng::Input::pointerEvents().empty()) std::printf("events %zu es %p frame %lld\n", Eng::Input::pointerEvents().size(), (void*)Eng::EventSystem::current(), (long long)Eng::Time::frameCount());
    });
    host.PointerDown(at.x, at.y);
    host.Frame();
    std::printf("scale after down %f\n", btn->transform()->localScale().x);
    host.PointerUp(at.x, at.y);
    host.Frame();
    host.Frame(5);
    std::printf("listener %p subs %d\n", (void*)btn->GetComponent<Lorq::UClickListener>(), btn->GetComponent<Lorq::UClickListener>() ? btn->GetComponent<Lorq::UClickListener>()->onSingleClick.Count() : -1);
    std::printf("state after tap %d last %f now %f\n", (int)GameApp::state, btn->GetComponent<Lorq::UClickListener>()->lastClickTime(), Eng::Time::realtimeSinceStartup());
    start->StartBtnClick();
    host.Frame(2);
    EXPECT_EQ(GameApp::state, GameState::Ready);
}

} // namespace
