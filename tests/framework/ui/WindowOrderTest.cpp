/*
 * Checks the sorting order, depth and parent that windows get as a layer fills up, as shown
 * windows are reopened and as the numbers run high. A window's orderIndex is its place in the
 * layer: order is the layer's base plus 10 per index, and zPos is the layer's base depth minus 300
 * per index. Open gives out the numbers when the request is made, while the scene object receives
 * them only once it exists. LayerWindow stands on the Top layer unless a test names another.
 */
#include <gtest/gtest.h>

#include "framework/base/TvGameException.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/WindowOrderHelper.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;
using LorqTest::LayerWindow;

namespace {

using WindowOrderTest = LorqTest::WindowFixture;

// The comma fold opens the windows from left to right, so the order of the arguments is the
// stacking order.
template <int... N>
void OpenAll(UIManager* pUi) {
    (pUi->Open<LayerWindow<N>>(), ...);
}

TEST_F(WindowOrderTest, WindowsOfALayerStackByOrderAndDepth) {
    OpenAll<0, 1, 2>(ui);
    auto* a = ui->Find<LayerWindow<0>>();
    auto* b = ui->Find<LayerWindow<1>>();
    auto* c = ui->Find<LayerWindow<2>>();
    ASSERT_TRUE(Await([c] { return c->state == ULifeState::Showed; }));
    // Top starts at 700 and depth 0, so index 2 gives 700 + 2 * 10 = 720 and -2 * 300 = -600.
    EXPECT_EQ((std::vector<int>{a->order, b->order, c->order}), (std::vector<int>{700, 710, 720}));
    EXPECT_EQ((std::vector<int>{a->zPos, b->zPos, c->zPos}), (std::vector<int>{0, -300, -600}));
    EXPECT_EQ(a->transform()->parent(), TransformHub::topUI.Get());
    EXPECT_EQ(TransformHub::topUI->localPosition().z, 15000);
    EXPECT_EQ(c->transform()->localPosition().z, -600) << "written to the scene object at the show";
    EXPECT_EQ(ui->GetTopUI(UViewLayer::Top), c);

    // The highest index is 2, so the reopened window takes 3: order 730, depth -900. The others
    // keep their numbers and index 0 is left empty.
    ui->Open<LayerWindow<0>>(); // shown: straight to the top
    EXPECT_EQ(a->order, 730);
    EXPECT_EQ(a->zPos, -900);
    EXPECT_EQ(a->transform()->localPosition().z, -900);
    EXPECT_EQ(b->order, 710);
    EXPECT_EQ(c->order, 720);
    EXPECT_EQ(ui->GetTopUI(UViewLayer::Top), a);
}

TEST_F(WindowOrderTest, NumbersAreCompactedWhenTheTopReachesTheLastSlot) {
    OpenAll<0, 1, 2>(ui);
    auto* a = ui->Find<LayerWindow<0>>();
    auto* b = ui->Find<LayerWindow<1>>();
    auto* c = ui->Find<LayerWindow<2>>();
    ASSERT_TRUE(Await([c] { return c->state == ULifeState::Showed; }));
    // Moving up takes the top number + 1: 3, 4, ... until the top is 9.
    for (int i = 0; i < 7; ++i) ui->Open<LayerWindow<0>>(), ui->Open<LayerWindow<1>>();
    // The move that reached 9 renumbered the layer 0, 1, 2 in stacking order.
    const auto* list = WindowOrderHelper::GetLayerList(UViewLayer::Top);
    // Traced by index, with c at 2: a and b take 3 to 8 in turn, then a takes 9 and the layer
    // becomes c 0, b 1, a 2. From there b takes 3 and they climb again until b reaches 9, which
    // gives c 0, a 1, b 2. The loop thus renumbers twice and ends right on a renumbering.
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*list)[i]->orderIndex, i) << i;
    EXPECT_EQ((*list)[0], c);
    EXPECT_EQ(b->order, 720);
    EXPECT_EQ(b->transform()->localPosition().z, -600) << "initialised windows are refreshed at once";
    EXPECT_EQ(a->order, 710);
}

TEST_F(WindowOrderTest, AnEleventhWindowOnOneLayerRaises) {
    OpenAll<0, 1, 2, 3, 4, 5, 6, 7, 8, 9>(ui);
    try {
        ui->Open<LayerWindow<10>>();
        // FAIL returns from the test, so the checks below run only when the exception was thrown.
        FAIL() << "no exception";
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "ZK_Your UI Count Is Limit To 10");
    }
    auto* refused = ui->Find<LayerWindow<10>>();
    EXPECT_EQ(refused->state, ULifeState::ShowStart) << "queued before the layer refused it";
    // The refused window is still known to the manager but never joined the layer's list.
    EXPECT_EQ(WindowOrderHelper::GetLayerList(UViewLayer::Top)->Count(), 10);
    auto* first = ui->Find<LayerWindow<0>>();
    ASSERT_TRUE(Await([first] { return first->state == ULifeState::Showed; }));
    ui->Open<LayerWindow<0>>();
    // Ten windows already hold 0 to 9, so the top number plus one is 10.
    EXPECT_EQ(first->orderIndex, 10) << "a full layer is never renumbered";
}

TEST_F(WindowOrderTest, LayersAndTheirParents) {
    ui->Open<LayerWindow<0, UViewLayer::Middle1>>();
    ui->Open<LayerWindow<1, UViewLayer::Screen>>();
    auto* m = ui->Find<LayerWindow<0, UViewLayer::Middle1>>();
    auto* s = ui->Find<LayerWindow<1, UViewLayer::Screen>>();
    // Both windows are alone on their layers, at index 0, so these are the bare base values of
    // Middle1 and Screen.
    EXPECT_EQ(m->order, 500);
    EXPECT_EQ(m->zPos, 3000);
    EXPECT_EQ(s->order, 1000);
    EXPECT_EQ(ui->GetTopUI(UViewLayer::Middle), nullptr);
    EXPECT_TRUE(ui->IsViewShowInLayer(UViewLayer::Middle1));
    EXPECT_EQ(ui->GetTopUI(), m) << "the lowest layer that holds windows";
    // Must be read before a frame runs, since loading could create the scene object and clear the
    // flag.
    EXPECT_TRUE(m->isLayerDirty) << "no scene object yet: the numbers wait";

    const std::pair<Eng::Transform*, const char*> parents[] = {{TransformHub::bottomUI.Get(), "LBottom"},
                                                               {TransformHub::middleUI.Get(), "LMiddle"},
                                                               {TransformHub::topUI.Get(), "LTop"},
                                                               {TransformHub::screenUI.Get(), "LScreen"}};
    // The parents stand 9000 apart. Ten windows on one layer reach down only 9 * 300 = 2700, so
    // they stay well within that distance.
    const float z[] = {33000, 24000, 15000, 6000};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(parents[i].first, nullptr);
        EXPECT_EQ(parents[i].first->gameObject()->name, parents[i].second);
        EXPECT_EQ(parents[i].first->localPosition().z, z[i]);
        EXPECT_EQ(parents[i].first->parent(), TransformHub::rootUI.Get());
    }
    // Once shown, the window has its scene object, the waiting numbers have been written and the
    // flag is cleared.
    ASSERT_TRUE(Await([s] { return s->state == ULifeState::Showed; }));
    EXPECT_FALSE(s->isLayerDirty);
}

} // namespace
