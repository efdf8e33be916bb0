#include "framework/ads/AdSettingsFixture.h"
#include "framework/platform/PluginManager.h"
#include "support/AllocationCounter.h"

namespace LorqTest {
namespace {

class AdAllocation : public AdSettingsFixture {};

// Once the units have loaded, the ad module's frame step, the simulated network's pump and the
// native host's message pump allocate nothing while nothing happens.
TEST_F(AdAllocation, AWaitingAdModuleAllocatesNothingPerFrame) {
    Boot(MaxSettings(R"({"loadSeconds":0.2})"));
    StartAndLoad(2);
    ASSERT_TRUE(Ads()->HasVideo());
    Lorq::TovlinApp::Plugin()->GetIdfa(); // the host's answer goes through its message pump
    host->Frame(60);

    AllocationCounter::Start();
    host->Frame(600);
    bool ready = true;
    for (int i = 0; i < 100; ++i) ready = ready && Ads()->HasVideo() && Ads()->HasFull();
    const auto allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(ready);
}

} // namespace
} // namespace LorqTest
