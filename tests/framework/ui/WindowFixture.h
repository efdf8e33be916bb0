#pragma once
#include <gtest/gtest.h>

#include "tests/framework/ui/WindowTestKit.h"

namespace LorqTest {

// A booted host with the window bundles and the window manager.
struct WindowFixture : ::testing::Test {
    TestHost host;
    Lorq::UIManager* ui = nullptr;

    void SetUp() override {
        HookLog().clear();
        WriteWindowBundles(ExtraTemplates(), PlainTemplate());
        ui = Lorq::ModuleHub::UI();
    }
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }
    virtual std::map<std::string, std::string> ExtraTemplates() const { return {}; }
    virtual const char* PlainTemplate() const { return kPlainTemplate; }

    // Frames until pDone holds (asset loads finish on worker threads).
    bool Await(const std::function<bool()>& pDone) { return host.FrameUntil(pDone) >= 0; }
    template <class T>
    T* OpenShown(int pTag = -1) {
        ui->Open<T>(pTag);
        T* w = ui->Find<T>();
        EXPECT_TRUE(Await([w] { return w->state == Lorq::ULifeState::Showed; })) << w->ToString();
        return w;
    }
};

} // namespace LorqTest
