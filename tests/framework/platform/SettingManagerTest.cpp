/*
 * Checks where settings are loaded from, how faulty ones are reported and what the ad and SDK
 * managers make of the result. A file named in code comes before one named by the environment,
 * which comes before the packed resource. Whatever is wrong with the text, the app must still
 * start, with default values, the dummy ad runtime and no SDKs. The source is chosen through
 * static or process-wide state, so it is set before the settings are first used or reloaded.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdSimulator.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "framework/ads/AdFactory.h"
#include "framework/ads/AdManager.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/ads/MaxRuntime.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

namespace LorqTest {
namespace {

namespace fs = std::filesystem;
using Lorq::GameSettingNames;

class SettingManagerTest : public ::testing::Test {
protected:
    // Both ways of naming a file outlive a test, so both are cleared, or the next test would load
    // this one's settings.
    void TearDown() override {
        Lorq::SettingManager::UseSettingsFile("");
        unsetenv(Lorq::SettingManager::kEnvSettings);
    }
    // Puts the file beside the persistent folder, not in it, and returns the path because the
    // error tests look for it in the message.
    std::string Write(const TestHost& pHost, const std::string& pName, const std::string& pText) {
        const fs::path file = pHost.persistentDir().parent_path() / pName;
        std::ofstream(file) << pText;
        return file.string();
    }
};

TEST_F(SettingManagerTest, ReadsThePackedResourceUnlessAFileOrTheEnvironmentNamesAnother) {
    TestHost host;
    Eng::BundleWriter resources(Eng::Resources::kDataOffset);
    resources.Add("VelqorSetting", Eng::AssetKind::Text, R"({"game":{"gameId":7,"downloadUrl":"http://127.0.0.1:1/"}})");
    // The bundle has to be in place before Setting() is first called below, as that is when it is
    // read.
    fs::create_directories(host.streamingDir() / "res");
    resources.WriteFile((host.streamingDir() / "res" / Eng::Resources::kBundleFile).string());

    auto* settings = Lorq::TovlinApp::Setting();
    EXPECT_EQ(settings->Game().GetGameId(), 7);
    EXPECT_EQ(settings->Game().GetDownloadUrl(), "http://127.0.0.1:1/");
    // The packed text has no channel id, so this is the default: a partial object leaves the other
    // members alone.
    EXPECT_EQ(settings->Game().GetChannelId(), 1001);

    setenv(Lorq::SettingManager::kEnvSettings, Write(host, "env.json", R"({"game":{"gameId":8}})").c_str(), 1);
    // Changing the source has no effect on settings already loaded until they are loaded again.
    settings->LoadLocalData();
    EXPECT_EQ(settings->Game().GetGameId(), 8);

    // The environment still names the file with 8, so getting 9 proves the precedence.
    Lorq::SettingManager::UseSettingsFile(Write(host, "flag.json", R"({"game":{"gameId":9}})"));
    settings->LoadLocalData();
    EXPECT_EQ(settings->Game().GetGameId(), 9) << "the command line wins over the environment";
}

TEST_F(SettingManagerTest, BadSettingsGetOneErrorNamingFileAndFieldAndTheGameRunsWithoutAdsOrSdks) {
    struct Case {
        const char* name;
        const char* text; // null: the file does not exist
        const char* field;
    };
    // The last two rows guard against numbers being cut to fit: 1e10 exceeds a 32-bit integer, and
    // 4294967319 cut to 32 bits would become 23, which is a valid name.
    const Case cases[] = {
        {"missing.json", nullptr, "cannot be read"},
        {"malformed.json", R"({"game": {)", "malformed JSON"},
        {"array.json", "[1,2]", "must be a JSON object"},
        {"id.json", R"({"game":{"gameId":"seven"}})", "game.member \"gameId\""},
        {"name.json", R"({"allSetting":[{"name":"Nobody","group":"Ad"}]})", "allSetting[0].name"},
        {"group.json", R"({"allSetting":[{"name":"Max","group":7}]})", "allSetting[0].group"},
        {"param.json", R"({"allSetting":[{"name":"Max","group":"Ad","param":[{"android":5}]}]})", "allSetting[0].param"},
        {"list.json", R"({"allSetting":{"name":"Max"}})", "allSetting: expected a list"},
        // Well formed, but with nothing to show ads through.
        {"empty.json", "{}", "no ad network is configured"},
        {"identity.json", R"({"game":{"gameId":1},"allSetting":[]})", "no entry of group \"Ad\""},
        {"big-id.json", R"({"game":{"gameId":1e10}})", "game.member \"gameId\": number"},
        {"big-name.json", R"({"allSetting":[{"name":4294967319,"group":"Ad"}]})", "allSetting[0].name"}, // 23 + 2^32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host;
        // The path is built even when no file is written, since the error must name the missing
        // file too.
        const std::string file = c.text ? Write(host, c.name, c.text) : (host.persistentDir().parent_path() / c.name).string();
        Lorq::SettingManager::UseSettingsFile(file);
        // Clears what the host logged while starting, so that the count below covers Init alone.
        host.ClearLog();
        Lorq::TovlinApp::Init();
        Lorq::AdManager* ads = Lorq::TovlinApp::Ad();
        // Stops this test on a wrong count, because the next lines index the first error.
        ASSERT_EQ(host.errors.size(), 1u) << (host.errors.empty() ? "" : host.errors.back());
        EXPECT_NE(host.errors[0].find(file), std::string::npos) << host.errors[0];
        EXPECT_NE(host.errors[0].find(c.field), std::string::npos) << host.errors[0];
        // Compares with the shared dummy instance, so a second dummy object would not pass.
        EXPECT_EQ(ads->runtime(), Lorq::AdFactory::dummyInstance());
        EXPECT_EQ(Lorq::TovlinApp::SDK()->count(), 0);
        EXPECT_EQ(Lorq::TovlinApp::Setting()->Game().GetGameId(), 1);
        // Initialising and letting game time pass must not make a video appear, so the dummy stays
        // without ads for good.
        ads->StartInit();
        host.AdvanceGame(10);
        EXPECT_FALSE(ads->HasVideo());
    }
}

TEST_F(SettingManagerTest, ASimulatorNumberTooLargeForItsMemberGetsOneErrorAndTheSimulatorDefaults) {
    TestHost host;
    const std::string file = Fixture("settings/adsimulator-seed-1e10.json").string();
    Lorq::SettingManager::UseSettingsFile(file);
    host.ClearLog();
    Lorq::TovlinApp::Init();
    // The file names no ad network either, which has a line of its own.
    EXPECT_EQ(host.CountLines("no ad network is configured"), 1);
    // One line for the whole adSimulator section: a bad member must not be reported again by
    // another reader of the same settings.
    ASSERT_EQ(host.CountLines("adSimulator"), 1) << (host.errors.empty() ? "" : host.errors.back());
    EXPECT_EQ(host.CountLines(file + ": adSimulator.seed"), 1);
    // Compares with a newly built config instead of a literal, so the test still holds if the
    // default seed changes.
    EXPECT_EQ(Eng::AdSimulator::config().seed, Eng::AdSimulatorConfig{}.seed);
}

TEST_F(SettingManagerTest, EntriesAnswerByNameInListOrder) {
    TestHost host;
    // Names and groups may be numbers: 23 is Max and 4 is Ad, which makes the third entry a second
    // Max. The parameters come from the "android" member, not "ios".
    Lorq::SettingManager::UseSettingsFile(Write(host, "s.json", R"({"allSetting":[
        {"name":"Max","group":"Ad","param":[{"android":"first","ios":"ios-first"}]},
        {"name":"Appsflyer","group":"SDK"},
        {"name":23,"group":4,"param":[{"android":"second"}]},
        {"name":"IronSource","group":"Ad"}]})"));
    auto* settings = Lorq::TovlinApp::Setting();
    ASSERT_NE(settings->GetData(GameSettingNames::Max), nullptr);
    EXPECT_EQ(settings->GetData(GameSettingNames::Max)->GetParam(0), "first") << "the first of two entries of one name";
    // An index past the end gives an empty string, and a name that is not listed gives null.
    EXPECT_EQ(settings->GetData(GameSettingNames::Max)->GetParam(1), "");
    EXPECT_EQ(settings->GetData(GameSettingNames::Flurry), nullptr);
    // Three of the four entries are ads. Unlike GetData, this list keeps both Max entries, so
    // index 1 is the second one.
    ASSERT_EQ(settings->Ad().size(), 3u);
    EXPECT_EQ(settings->Ad()[1]->GetParam(0), "second");
    EXPECT_EQ(settings->Ad()[2]->name, GameSettingNames::IronSource) << "an ad entry without a runtime is still listed";
    // IsAd goes by the name alone: Mopub is not in this file and still counts as an ad network.
    EXPECT_TRUE(Lorq::SettingManager::IsAd(GameSettingNames::Mopub));
    EXPECT_FALSE(Lorq::SettingManager::IsAd(GameSettingNames::Appsflyer));
}

TEST_F(SettingManagerTest, TheGamesOwnSettingsNameTheSimulatedNetworkAndTheRecordingAdapters) {
    TestHost host;
    // Four steps up lead from this source file past platform, framework and tests to the project
    // root. Moving the file to another depth breaks the path.
    const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
        "content/resources/VelqorSetting.json";
    Lorq::SettingManager::UseSettingsFile(source.string());
    Lorq::TovlinApp::Init();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    // The cast gives null for any other runtime, including the dummy used when no network is
    // configured.
    EXPECT_NE(dynamic_cast<Lorq::MaxRuntime*>(Lorq::TovlinApp::Ad()->runtime().get()), nullptr);
    EXPECT_EQ(Lorq::TovlinApp::SDK()->count(), 2);
}

} // namespace
} // namespace LorqTest
