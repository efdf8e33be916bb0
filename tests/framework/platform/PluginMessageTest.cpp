/*
 * Feeds native messages to the plugin as text and checks which of them set the advertising id. A
 * message goes in through the host, the id comes out through the plugin's adapter, and the host's
 * log tells why a message was refused. The later tests cover the id's arrival on request and the
 * masking that keeps ids out of the log.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/NativeHost.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/DefaultNativeAdapter.h"
#include "framework/platform/PluginManager.h"
#include "framework/platform/PluginMessageHandler.h"
#include "support/TestHost.h"

namespace LorqTest {
namespace {

constexpr const char* kId = "38400000-8cf0-11bd-b23e-10b96e40000d";

TEST(PluginMessage, DecodesTheAdvertisingIdAndRefusesBadAndHostileMessages) {
    struct Case {
        std::string text;
        bool stored;
        const char* logLine; // a line that must appear ("" for none)
        bool dataError;      // the undecodable-text line
    };
    // The id in this message is valid, so its length alone, over 65536, is the reason for refusal.
    const std::string big = R"({"cmd":2,"gaid":")" + std::string(kId) + R"(","result":")" + std::string(70000, 'x') + R"("})";
    // The command may be the number 2 or the string "2". Command 7 or none at all is ignored
    // without a required log line. Text that is not JSON gives both error lines, while valid JSON
    // with the command "two" gives only the first.
    const Case cases[] = {
        {R"({"cmd":2,"gaid":")" + std::string(kId) + R"("})", true, "advertising id received", false},
        {R"({"cmd":"2","gaid":")" + std::string(kId) + R"(","result":"ok"})", true, "advertising id received", false},
        {R"({"cmd":7,"gaid":")" + std::string(kId) + R"("})", false, "", false},
        {R"({"gaid":")" + std::string(kId) + R"("})", false, "", false},
        {"not json at all", false, "ZK___Parse CMD Error", true},
        {R"([2,")" + std::string(kId) + R"("])", false, "refused: a JSON array", false},
        {big, false, "more than 65536", false},
        {R"({"cmd":2,"gaid":12345})", false, "\"gaid\" is a number", false},
        {R"({"cmd":2})", false, "\"gaid\" is missing", false},
        {R"({"cmd":2,"gaid":"../../etc/passwd-0000-0000-000000000000"})", false, "does not have the shape", false},
        {R"({"cmd":{"x":1},"gaid":"x"})", false, "\"cmd\" is a object", false},
        {R"({"cmd":"two"})", false, "ZK___Parse CMD Error", false},
        {R"({"cmd":2,"gaid":")" + std::string(kId) + R"(","result":5})", false, "\"result\" is a number", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // A new host for each case keeps an id accepted by one from satisfying or spoiling the
        // next.
        TestHost host;
        Lorq::PluginManager* plugin = Lorq::TovlinApp::Plugin();
        host.NativeMessage(c.text);
        EXPECT_EQ(plugin->adapter()->GetIdfa().empty(), !c.stored);
        if (c.stored) {
            EXPECT_EQ(plugin->adapter()->GetIdfa(), kId);
        }
        if (*c.logLine) {
            EXPECT_TRUE(host.LogContains(c.logLine));
        }
        EXPECT_EQ(host.LogContains("ZK____Parse OC/Android Data ERROR"), c.dataError);
        // Holds for accepted and refused messages alike: neither may log the full id.
        for (const std::string& line : host.lines) EXPECT_EQ(line.find(kId), std::string::npos) << "a log line shows the id: " << line;
    }
}

TEST(PluginMessage, TheAdvertisingIdArrivesAFrameAfterItIsAskedFor) {
    TestHost host;
    Lorq::PluginManager* plugin = Lorq::TovlinApp::Plugin();
    // The first call returns empty and the answer is delivered by the next frame, so callers must
    // be ready to ask again later.
    EXPECT_EQ(plugin->GetIdfa(), "");
    EXPECT_EQ(plugin->GetIdfa(), ""); // asking again before the answer is harmless
    host.Frame();
    const std::string id = plugin->GetIdfa();
    EXPECT_TRUE(Lorq::PluginMessageHandler::IsAdvertisingIdShape(id)) << id;
    EXPECT_EQ(id, Eng::NativeHost::AdvertisingId()) << "the host keeps one id per installation";
}

TEST(PluginMessage, RedactionKeepsShortWordsAndCutsIdLikeRuns) {
    // Four characters of the id stay and the other 32 become four stars, so the masked text does
    // not show the length. An id as short as "abc" keeps no character.
    EXPECT_EQ(Lorq::PluginMessageHandler::Redact(R"({"cmd":2,"gaid":"38400000-8cf0-11bd-b23e-10b96e40000d"})"),
              R"({"cmd":2,"gaid":"3840****"})");
    EXPECT_EQ(Lorq::PluginMessageHandler::MaskId("abc"), "***");
}

} // namespace
} // namespace LorqTest
