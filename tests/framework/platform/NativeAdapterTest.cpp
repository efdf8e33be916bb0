/*
 * Drives the layer that answers questions about the device: the adapters, the plugin manager in
 * front of them, device info and the URL opener. A test opens a TestHost, asks its questions and
 * checks the answers against returned values, persisted keys, files or the log lines the host
 * collected. Tests about persistence pass a data folder of their own and open two hosts on it in
 * turn. Identity, environment variables and the reachability override live outside the adapter
 * objects, so the order of steps within a test matters.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/platform/NativeHost.h"
#include "engine/platform/UrlOpener.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/AndroidNativeAdapter.h"
#include "framework/platform/DefaultNativeAdapter.h"
#include "framework/platform/DeviceInfo.h"
#include "framework/platform/PluginManager.h"
#include "support/TestHost.h"

namespace LorqTest {
namespace {

// A platform whose own id is whatever the test says.
class FixedIdAdapter : public Lorq::DefaultNativeAdapter {
public:
    explicit FixedIdAdapter(std::string pId) : mId(std::move(pId)) {}
    // GetUDID() stays in the base class and gets the platform's id from this hook, so a test
    // drives the storing rules just by choosing the string.
    std::string GetUdidInternal() override { return mId; }

private:
    std::string mId;
};

TEST(NativeAdapter, TheFirstLongIdIsStoredForGoodAndAShortOneOnlyForTheProcess) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("lorq-udid-" + std::to_string(getpid()));
    // An id left in the folder by an earlier run would win over the ones below.
    std::filesystem::remove_all(data);
    {
        TestHost host({.persistentDir = data});
        FixedIdAdapter shortId("0123456789"); // 10 characters: not stored
        EXPECT_EQ(shortId.GetUDID(), "0123456789");
        EXPECT_FALSE(Lorq::PersistHelper::HasKey(Lorq::PersistHelper::kUdid));

        // With 18 characters this id is long enough to store, while 10 were too few. The exact
        // limit between them is not pinned here.
        FixedIdAdapter first("first-device-id-01");
        EXPECT_EQ(first.GetUDID(), "first-device-id-01");
        FixedIdAdapter later("another-device-id");
        EXPECT_EQ(later.GetUDID(), "first-device-id-01") << "the stored id wins over the platform's";
    }
    {
        // The first host is closed by its scope before this one opens the same folder, which
        // stands for a restart.
        TestHost host({.persistentDir = data});
        FixedIdAdapter restarted("yet-another-id-99");
        EXPECT_EQ(restarted.GetUDID(), "first-device-id-01") << "the id survives a restart";
    }
    std::filesystem::remove_all(data);
}

TEST(NativeAdapter, TheHostsDeviceIdIsCreatedOnceAndKeptInTheDataFolder) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("lorq-devid-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::string id;
    {
        TestHost host({.persistentDir = data});
        id = Lorq::TovlinApp::Plugin()->GetUDID();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(Lorq::PersistHelper::LoadUDID(), id);
        EXPECT_TRUE(std::filesystem::exists(data / "device_id"));
        // An empty id would be found in every line, so the length check above is also what gives
        // this loop its meaning.
        for (const std::string& line : host.lines) EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
    {
        // Asks the host directly this time, bypassing the plugin manager.
        TestHost host({.persistentDir = data});
        EXPECT_EQ(Eng::NativeHost::DeviceId(), id);
    }
    std::filesystem::remove_all(data);
}

TEST(NativeAdapter, AnswersAreCachedOnceTheHostGivesOne) {
    TestHost host;
    Lorq::AndroidNativeAdapter adapter;
    // Zero counts as no answer yet. The sequence is 0, asked again and now 7, then still 7 after
    // the identity changes to 9.
    Eng::NativeHost::SetIdentity({"com.example.game", "2.3.4", 0});
    EXPECT_EQ(adapter.GetVersionCode(), 0);
    Eng::NativeHost::SetIdentity({"com.example.game", "2.3.4", 7});
    EXPECT_EQ(adapter.GetVersionCode(), 7) << "a version code of 0 is asked again";
    EXPECT_EQ(adapter.GetBundleId(), "com.example.game");
    Eng::NativeHost::SetIdentity({"com.other", "9", 9});
    EXPECT_EQ(adapter.GetVersionCode(), 7);
    // A new adapter object still gives the old bundle id, so the cache does not belong to the
    // instance.
    EXPECT_EQ(Lorq::AndroidNativeAdapter().GetBundleId(), "com.example.game") << "the caches are shared";
    EXPECT_EQ(adapter.GetMacAddress(), "02:00:00:00:00:00");
}

TEST(NativeAdapter, LanguageAndTimeZoneComeFromTheSystem) {
    const char* oldLang = std::getenv("LANG");
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldTz = std::getenv("TZ");
    // The strings are copied because setenv and unsetenv may invalidate what getenv returned.
    // Later the pointers only tell whether a variable was set.
    const std::string saveLang = oldLang ? oldLang : "", saveAll = oldAll ? oldAll : "", saveTz = oldTz ? oldTz : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one would hide the value set
    // below.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // The adapter drops the encoding, turns the underscore into a hyphen and uses capitals:
    // de_AT.UTF-8 becomes DE-AT. The colon that may lead a TZ value is dropped too.
    setenv("LANG", "de_AT.UTF-8", 1);
    setenv("TZ", ":Europe/Vienna", 1);
    {
        TestHost host;
        Lorq::AndroidNativeAdapter adapter;
        EXPECT_EQ(adapter.GetLanguage(), "DE-AT");
        EXPECT_EQ(adapter.GetTimeZone(), "Europe/Vienna");
    }
    if (oldLang) setenv("LANG", saveLang.c_str(), 1);
    else unsetenv("LANG");
    // Needs no else branch, since LC_ALL is already unset at this point.
    if (oldAll) setenv("LC_ALL", saveAll.c_str(), 1);
    if (oldTz) setenv("TZ", saveTz.c_str(), 1);
    else unsetenv("TZ");
}

TEST(NativeAdapter, TheDefaultAdapterGivesSafeAnswers) {
    TestHost host;
    Lorq::DefaultNativeAdapter adapter;
    EXPECT_EQ(adapter.GetLanguage(), "ZH-CN");
    EXPECT_EQ(adapter.GetTimeZone(), "Asia/Shanghai");
    EXPECT_EQ(adapter.GetVersionCode(), 1);
    EXPECT_EQ(adapter.GetIdfa(), "");
}

TEST(NativeAdapter, DeviceInfoReportsTheMachine) {
    TestHost host;
    // Real values differ between machines, so only their presence is checked.
    EXPECT_FALSE(Lorq::DeviceInfo::model().empty());
    EXPECT_FALSE(Lorq::DeviceInfo::sysVersion().empty());
    EXPECT_GT(Lorq::DeviceInfo::memorySize(), 0);
    // The override replaces the machine's real connection, which makes all three names testable
    // anywhere. It is static, hence the reset at the end.
    Eng::Reachability::SetOverride(Eng::Reachability::Kind::NotReachable);
    EXPECT_EQ(Lorq::DeviceInfo::netType(), "NONE");
    Eng::Reachability::SetOverride(Eng::Reachability::Kind::ViaLocalAreaNetwork);
    EXPECT_EQ(Lorq::DeviceInfo::netType(), "WIFI");
    Eng::Reachability::SetOverride(Eng::Reachability::Kind::ViaCarrier);
    EXPECT_EQ(Lorq::DeviceInfo::netType(), "4G");
    Eng::Reachability::SetOverride(std::nullopt);
}

TEST(NativeAdapter, MailAndStoreAddressesAreCheckedBeforeAnythingOpens) {
    TestHost host; // headless: addresses are logged, never opened
    Lorq::PluginManager* plugin = Lorq::TovlinApp::Plugin();
    // Each call is wrapped so that building the table runs nothing, and the opener's last result
    // can be read straight after its own call.
    struct Case {
        std::function<void()> call;
        Eng::UrlOpener::Result result;
        const char* url;
    };
    // The body is percent-encoded: space becomes %20, & becomes %26 and ? becomes %3F. A bare &
    // would end the body and start another mailto field.
    const Case cases[] = {
        {[&] { plugin->SendEmail("help@example.com", "Hi & bye?"); }, Eng::UrlOpener::Result::Logged,
         "mailto:help@example.com?body=Hi%20%26%20bye%3F"},
        {[&] { plugin->OpenMarket("com.lorq.fruit"); }, Eng::UrlOpener::Result::Logged,
         "https://play.google.com/store/apps/details?id=com.lorq.fruit"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(Eng::UrlOpener::lastResult(), c.result);
        EXPECT_EQ(Eng::UrlOpener::lastUrl(), c.url);
    }
    // Holds the store address from the last case, so any refused call that did reach the opener
    // would show as a change.
    const std::string before = Eng::UrlOpener::lastUrl();
    // The ? would add a mail field, the leading hyphen could be read as a command-line option, and
    // the & would add a query parameter.
    plugin->SendEmail("a@b.com?attach=/etc/passwd", "x");
    plugin->SendEmail("-oProxyCommand=x@y", "x");
    plugin->OpenMarket("x&redirect=https://evil");
    EXPECT_EQ(Eng::UrlOpener::lastUrl(), before) << "hostile addresses never reach the opener";
    // The opener is called directly here, because it has its own rules on scheme and characters
    // apart from the plugin's checks.
    EXPECT_EQ(Eng::UrlOpener::Open("file:///etc/passwd"), Eng::UrlOpener::Result::Refused);
    EXPECT_EQ(Eng::UrlOpener::Open("https://example.com/a b"), Eng::UrlOpener::Result::Refused);
    plugin->ShakePhone(40, 20);
    EXPECT_TRUE(host.LogContains("ShakePhone 40 ms, amplitude 20"));
}

} // namespace
} // namespace LorqTest
