#include <gtest/gtest.h>

#include "framework/ui/WindowFactoryHelper.h"
#include "framework/ui/WindowLoadHelper.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;
using LorqTest::HookLog;

namespace {

// Two classes of module "shared".
struct SharedA : LorqTest::RecordingWindow<SharedA> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Plain"; }
};
struct SharedB : LorqTest::RecordingWindow<SharedB> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Ease"; }
};

using WindowLoadTest = LorqTest::WindowFixture;

TEST_F(WindowLoadTest, MatesOpenedTogetherShareOneLoadAndAnswerInRequestOrder) {
    ui->Open<SharedA>();
    ui->Open<SharedB>();
    host.Frame();
    EXPECT_TRUE(WindowLoadHelper::IsLoading("testwin"));
    auto* a = ui->Find<SharedA>();
    auto* b = ui->Find<SharedB>();
    int instantiatedTogether = 0;
    ASSERT_TRUE(Await([&] {
        if (a->HasGameObject() || b->HasGameObject()) instantiatedTogether = a->HasGameObject() && b->HasGameObject() ? 1 : -1;
        return instantiatedTogether != 0;
    }));
    EXPECT_EQ(instantiatedTogether, 1);
    EXPECT_TRUE(WindowLoadHelper::IsLoaded("testwin"));
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"SharedA.OpenRequest", "SharedB.OpenRequest", "SharedA.Init", "SharedA.WillShow", "SharedA.Shown",
                                        "SharedB.Init", "SharedB.WillShow"}));
    EXPECT_EQ(WindowFactoryHelper::FindModules(a).Count(), 2);
}

TEST_F(WindowLoadTest, ASecondOpenWhileLoadingInstantiatesOnce) {
    ui->Open<SharedA>();
    host.Frame();
    ui->Open<SharedA>(); // ShowStart: queued again; its load joins the one in flight
    host.Frame();
    auto* a = ui->Find<SharedA>();
    ASSERT_TRUE(Await([a] { return a->state == ULifeState::Showed; }));
    host.Frame(2);
    EXPECT_EQ(LorqTest::HookCount("SharedA.WillShow"), 1);
    EXPECT_EQ(a->transform()->parent()->childCount(), 1);
}

TEST_F(WindowLoadTest, ALoadedModuleInstantiatesAgainAtOnce) {
    auto* a = OpenShown<SharedA>();
    a->DestoryGameObject(); // scene object gone, module kept
    ui->Open<SharedA>();
    host.Frame();
    EXPECT_TRUE(a->HasGameObject()) << "no new asset request, instantiated in the batch";
}

TEST_F(WindowLoadTest, AModuleArrivingAfterItWasReleasedTouchesNoWindow) {
    auto* a = OpenShown<SharedA>();
    OpenShown<LorqTest::MissingWindow>();
    ui->Close<LorqTest::MissingWindow>(); // a closing mate releases the module for all
    host.Frame(10);                       // the bundle closes: the next load goes to the worker
    ASSERT_FALSE(WindowLoadHelper::IsLoaded("testwin"));
    ui->Open<SharedB>();  // loads the module again...
    ui->Close<SharedA>(); // ...and this close releases the load in flight
    host.Frame();
    auto* b = ui->Find<SharedB>();
    EXPECT_FALSE(WindowLoadHelper::IsLoading("testwin"));
    host.Frame(30);
    EXPECT_FALSE(b->HasGameObject());
    EXPECT_EQ(b->state, ULifeState::ShowStart);
    EXPECT_EQ(ui->Find<SharedA>(), nullptr);
    (void)a;
    OpenShown<SharedB>(); // a later open loads it afresh
}

} // namespace
