/*
 * Starts the app with settings written by each test and checks which SDK adapters come up and what
 * they record. Settings decide the adapters at Init, events sent to the SDK manager then land as
 * lines in one file per SDK under the analytics folder, and simulated SDK callbacks arrive in
 * later frames. The tests read those files back instead of looking inside the adapters.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/TovlinApp.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/AdapterHub.h"
#include "framework/platform/RecordingStatisticAdapter.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"
#include "support/TestHost.h"

namespace LorqTest {
namespace {

namespace fs = std::filesystem;
using Lorq::GameSettingNames;

class SdkManagerTest : public ::testing::Test {
protected:
    // The chosen settings file is static state that outlives the fixture, so it is reset after
    // each test.
    void TearDown() override { Lorq::SettingManager::UseSettingsFile(""); }

    // Init must come last, since it acts on the settings. The unnamed stream closes at the end of
    // its statement, so the text is on disk before anything reads it.
    void Start(const std::string& pSettings) {
        const fs::path file = host.persistentDir().parent_path() / "settings.json";
        std::ofstream(file) << pSettings;
        Lorq::SettingManager::UseSettingsFile(file.string());
        Lorq::TovlinApp::Init();
    }

    // A file that does not exist gives an empty list, not a failure.
    std::vector<std::string> Lines(const std::string& pSdk) {
        std::ifstream in(host.persistentDir() / "analytics" / (pSdk + ".jsonl"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestHost host;
};

TEST_F(SdkManagerTest, AdaptersNamedByTheSettingsRecordEveryEventTheGameSends) {
    Start(R"({"allSetting":[{"name":"Appsflyer","group":"SDK"},{"name":"FireBase","group":"SDK"},{"name":"Bugly","group":"SDK"}]})");
    Lorq::SdkManager* sdk = Lorq::TovlinApp::SDK();
    EXPECT_EQ(sdk->count(), 3);
    sdk->TrackEvent("round_end");
    sdk->TrackEvent("bomb", R"({"score":120})");
    sdk->TrackEvent("ad", {{"type", "video"}});
    // An event without a name is dropped: one init line and three named events make the four lines
    // expected below.
    sdk->TrackEvent("");
    for (const char* name : {"appsflyer", "firebase"}) {
        SCOPED_TRACE(name);
        const auto lines = Lines(name);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NE(lines[0].find(R"("call":"init")"), std::string::npos);
        EXPECT_NE(lines[1].find(R"("name":"round_end")"), std::string::npos);
        EXPECT_NE(lines[2].find(R"("json":{"score":120})"), std::string::npos);
        EXPECT_NE(lines[3].find(R"("params":{"type":"video"})"), std::string::npos);
    }
    // Bugly counts among the three adapters but gets only one line, as events are not passed to
    // it.
    EXPECT_EQ(Lines("bugly").size(), 1u) << "Bugly is no statistics SDK";
    EXPECT_NE(sdk->GetEvent(GameSettingNames::FireBase), nullptr);
    EXPECT_NE(sdk->GetConversion(GameSettingNames::Appsflyer), nullptr);
    EXPECT_FALSE(sdk->GetAppsflyerId().empty());

    // Four lines afterwards mean that no second init line was written.
    Lorq::TovlinApp::Init(); // a second start initialises nothing twice
    EXPECT_EQ(Lines("appsflyer").size(), 4u);
}

TEST_F(SdkManagerTest, AbsentAdaptersLeaveTheirFeatureOff) {
    Start("{}");
    Lorq::SdkManager* sdk = Lorq::TovlinApp::SDK();
    EXPECT_EQ(sdk->count(), 0);
    // With no adapter these calls must do nothing, and the missing analytics folder below shows
    // that they wrote nothing either.
    sdk->TrackEvent("round_end");
    sdk->SetTag("vip");
    EXPECT_EQ(sdk->GetEvent(GameSettingNames::Appsflyer), nullptr);
    EXPECT_EQ(sdk->GetConversion(GameSettingNames::Appsflyer), nullptr);
    EXPECT_EQ(sdk->GetAppsflyerId(), "");
    EXPECT_FALSE(fs::exists(host.persistentDir() / "analytics"));
    EXPECT_TRUE(Lorq::TovlinApp::isOrganic);
}

TEST_F(SdkManagerTest, StandInsRaiseTheConversionAndPushEventsTheSettingsAskFor) {
    Start(R"({"allSetting":[{"name":"Appsflyer","group":"SDK"},{"name":"OneSignal","group":"SDK"}],
              "sdkStandIns":{"appsflyer":{"organic":false,"conversion":{"af_status":"Non-organic"}},
                             "onesignal":{"pushUserId":"push-user-1","pushOpen":true}}})");
    Lorq::SdkManager* sdk = Lorq::TovlinApp::SDK();
    std::vector<std::string> conversions, pushUsers;
    // Listeners can be added after Start because the callbacks wait for a frame. If they were
    // raised inside Init, these handlers would miss them.
    sdk->onAppsflyerCallback.Add([&](std::string p) { conversions.push_back(p); });
    sdk->onReceiveOneSignalUserId.Add([&](std::string p) { pushUsers.push_back(p); });
    EXPECT_TRUE(conversions.empty()) << "SDK callbacks come after the start, not inside it";
    host.Frame(2);
    EXPECT_EQ(conversions, (std::vector<std::string>{R"({"af_status":"Non-organic"})"}));
    EXPECT_EQ(pushUsers, (std::vector<std::string>{"push-user-1"}));
    EXPECT_FALSE(Lorq::TovlinApp::isOrganic);
    EXPECT_TRUE(Lorq::TovlinApp::isPushOpen);
    // The stored key holds 1 while isOrganic is false, so it must not be read as a copy of that
    // flag.
    EXPECT_EQ(Lorq::PersistHelper::GetInt(Lorq::SdkManager::kOrganicKey), 1);
}

} // namespace
} // namespace LorqTest
