#pragma once
#include "support/EngineHost.h"

namespace LorqTest {

struct TestHostOptions {
    bool bootFramework = true;              // run the framework's start-up hook when "Launch" loads
    std::function<void()> buildLaunchScene; // objects of the "Launch" scene
    bool echoLog = false;                   // also print captured lines
    std::filesystem::path persistentDir;    // reuse this folder (kept afterwards) to test restarts
    bool openWindow = false;                // a desktop window instead of headless
};

// The engine host with the framework's process state reset around it: every test starts as a new
// process would, and the framework's start-up hook runs when "Launch" loads.
class TestHost : public EngineHost {
public:
    explicit TestHost(TestHostOptions pOptions = {});
    ~TestHost() override;
};

} // namespace LorqTest
