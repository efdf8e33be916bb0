/*
 * Checks asynchronous reads from disk and over HTTP, then the parsing of language text. The read
 * tests queue requests through TovlinApp::IO() and step frames on a TestHost until the callbacks
 * have stored their results. Failed attempts are counted from log lines or from the requests the
 * loopback server received. The language test needs no frames, as its lookups directly follow the
 * parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/TovlinApp.h"
#include "framework/resources/IoManager.h"
#include "framework/resources/LanguageManager.h"
#include "support/LoopbackServer.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;

TEST(IoManager, ConcurrentReadsShareOneReadAndBothGetTheText) {
    TestHost host;
    const auto file = host.persistentDir() / "shared.txt";
    std::ofstream(file) << "content";
    std::vector<IoContent> got;
    TovlinApp::IO()->Read(file.string(), [&](const IoContent& c) { got.push_back(c); });
    TovlinApp::IO()->Read(file.string(), [&](const IoContent& c) { got.push_back(c); });
    // Two requests for the same path make one pending read, yet each callback is kept and gets its
    // own answer.
    EXPECT_EQ(TovlinApp::IO()->pendingCount(), 1);
    EXPECT_TRUE(got.empty()) << "answered in a later frame";
    ASSERT_GE(host.FrameUntil([&] { return got.size() == 2; }), 0);
    EXPECT_EQ(got[0], IoContent("content"));
    EXPECT_EQ(got[1], IoContent("content"));
}

TEST(IoManager, AMissingFileIsTriedThreeTimesTenFramesApart) {
    TestHost host;
    const std::string missing = (host.persistentDir() / "nope.txt").string();
    // The outer optional tells whether the callback ran, the inner IoContent whether there was any
    // content.
    std::optional<IoContent> got;
    TovlinApp::IO()->Read(missing, [&](const IoContent& c) { got = c; });
    // Attempts lie ten frames apart, so 15 frames leave room for the first and second but not for
    // the third.
    host.Frame(15);
    EXPECT_EQ(host.CountLines("cannot read " + missing), 2);
    EXPECT_FALSE(got.has_value());
    ASSERT_GE(host.FrameUntil([&] { return got.has_value(); }), 0);
    EXPECT_EQ(host.CountLines("cannot read " + missing), 3);
    EXPECT_FALSE(got->has_value()) << "no content after the last attempt";
}

TEST(IoManager, AWebPathIsFetchedOverHttpWithThreeAttempts) {
    TestHost host;
    LoopbackServer server;
    server.Serve("/res/file.txt", "served");
    std::optional<IoContent> ok, failed;
    TovlinApp::IO()->Read(server.Url("/res/file.txt"), [&](const IoContent& c) { ok = c; });
    TovlinApp::IO()->Read(server.Url("/res/none.txt"), [&](const IoContent& c) { failed = c; });
    ASSERT_GE(host.FrameUntil([&] { return ok && failed; }), 0);
    EXPECT_EQ(*ok, IoContent("served"));
    EXPECT_FALSE(failed->has_value());
    EXPECT_EQ(server.RequestCount("/res/none.txt"), 3);
}

TEST(LanguageManager, TableRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> expect; // key -> Get(key)
        int errors;                                              // logged entries
    };
    // Entries end at ';' and are trimmed, line breaks included; an empty piece is skipped without
    // an error. An entry needs exactly one '=' and a key: "x=1=2" is logged and dropped, so
    // Get("x") falls back to the key itself. For a repeated key the first value stays and the
    // second is logged.
    const std::vector<Case> cases = {
        {"a = 1; b=2 ;c", {{"a", "1"}, {"b", "2"}, {"c", "c"}}, 1},
        {"x=1=2;y=3", {{"x", "x"}, {"y", "3"}}, 1},
        {"k=first;k=second;after=yes", {{"k", "first"}, {"after", "yes"}}, 1},
        {"\n  hello = 你好 ;\r\n world=世界;;", {{"hello", "你好"}, {"world", "世界"}}, 0},
        {"=orphan;ok=1", {{"ok", "1"}, {"", ""}}, 1},
        {"", {{"any", "any"}}, 0},
    };
    for (const Case& c : cases) {
        // A new host for each case starts with no errors, so the count covers that case alone.
        TestHost host;
        LanguageManager* lang = TovlinApp::Lang();
        lang->ParseLangText(std::string_view(c.text));
        for (const auto& [key, value] : c.expect) EXPECT_EQ(lang->Get(key), value) << c.text;
        EXPECT_EQ(static_cast<int>(host.errors.size()), c.errors) << c.text;
    }
    EXPECT_EQ(LanguageManager::LangPrefix("EN-US"), "en_us");
    EXPECT_EQ(LanguageManager::LangPrefix("ZH-CN"), "zh_cn");
}
