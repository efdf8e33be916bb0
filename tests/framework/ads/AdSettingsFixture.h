#pragma once
// A host whose settings file is written by the test, with the desktop components registered.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/ads/AdComponents.h"
#include "framework/ads/AdManager.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/PlatformComponents.h"
#include "framework/platform/SettingManager.h"
#include "support/TestHost.h"

namespace LorqTest {

// The Max entry with rewarded ids r1, r2 and interstitial f1, and the simulator settings given.
inline std::string MaxSettings(const std::string& pSimulator, const std::string& pParam = "sim-key|r1;r2|f1") {
    return R"({"allSetting":[{"name":"Max","group":"Ad","param":[{"android":")" + pParam + R"("}]}],"adSimulator":)" + pSimulator + "}";
}

class AdSettingsFixture : public ::testing::Test {
protected:
    void TearDown() override { Lorq::SettingManager::UseSettingsFile(""); }

    // Writes the settings, boots a host on them and applies them to the desktop components.
    void Boot(const std::string& pSettings) {
        host = std::make_unique<TestHost>();
        const std::string file = (host->persistentDir().parent_path() / "settings.json").string();
        std::ofstream(file) << pSettings;
        Lorq::SettingManager::UseSettingsFile(file);
        Lorq::PlatformComponents::ApplySettings();
        Lorq::AdComponents::ApplySettings();
    }

    Lorq::AdManager* Ads() { return Lorq::TovlinApp::Ad(); }
    Lorq::AdRuntimeBase& Runtime() { return *Ads()->runtime(); }

    // Starts the ads and runs until every unit has loaded (or pSeconds pass).
    void StartAndLoad(float pSeconds = 5) {
        Ads()->StartInit();
        host->AdvanceGame(pSeconds);
    }

    std::unique_ptr<TestHost> host;
};

} // namespace LorqTest
