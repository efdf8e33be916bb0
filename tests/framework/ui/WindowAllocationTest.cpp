#include <gtest/gtest.h>

#include "engine/ui/SceneRenderer.h"
#include "support/AllocationCounter.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;
using LorqTest::LayerWindow;

namespace {

// The windows carry a background, a panel, three buttons and a label.
struct WindowAllocationTest : LorqTest::WindowFixture {
    const char* PlainTemplate() const override { return LorqTest::kBusyTemplate; }
};

// Seven windows open and settled (one with its pop-in done), nothing requested: the frame
// (window manager, canvas, drawing) allocates nothing.
TEST_F(WindowAllocationTest, IdleFrameWithSevenWindowsAllocatesNothing) {
    ui->Open<LayerWindow<0, UViewLayer::Bottom>>();
    ui->Open<LayerWindow<1, UViewLayer::Middle>>();
    ui->Open<LayerWindow<2, UViewLayer::Middle>>();
    ui->Open<LayerWindow<3, UViewLayer::Top>>();
    ui->Open<LayerWindow<4, UViewLayer::Top1>>();
    ui->Open<LayerWindow<5, UViewLayer::Screen>>();
    ui->Open<LorqTest::EaseWindow>();
    auto* last = ui->Find<LorqTest::EaseWindow>();
    ASSERT_TRUE(Await([last] { return last->state == ULifeState::Showed; }));
    Eng::SceneRenderer::SetDrawEveryFrame(true); // as in a window: every frame is drawn
    host.Frame(20);                              // caches warm: glyphs, meshes, draw lists

    LorqTest::AllocationCounter::Start();
    host.Frame(30);
    EXPECT_EQ(LorqTest::AllocationCounter::Stop(), 0);
    Eng::SceneRenderer::SetDrawEveryFrame(false);
    EXPECT_EQ(ui->cmdCount(), 0);
    EXPECT_GE(Eng::SceneRenderer::lastDrawCount(), 6 * 6) << "the windows were drawn";
}

} // namespace
