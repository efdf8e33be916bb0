/*
 * Runs the update path from the version file to a loaded asset, against a loopback HTTP server and
 * real files. A version file lists name, digest and size for each bundle; comparing the server's
 * list with the local one decides what has to be fetched. In the UpdateOnce tests the whole set is
 * downloaded and switched together, while in the lazy ones a bundle is fetched when it is first
 * loaded. The tests write the local state, set the download address and start the updater, in that
 * order, then run frames until a callback answers. Request counts, log lines and files on disk
 * show what happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Digest.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/GameConst.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/MixTool.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/IAssestResponse.h"
#include "framework/resources/LoadHelper.h"
#include "framework/update/DownloadAb.h"
#include "framework/update/PatchManager.h"
#include "framework/update/UpdaterManager.h"
#include "framework/update/VersionFile.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/MemUtil.h"
#include "support/LoopbackServer.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;
namespace fs = std::filesystem;

namespace {

// The span looks at the string's bytes without copying them, and the result is the hex text that
// version lines carry.
std::string Md5(const std::string& pBytes) {
    return Eng::Digest::ToHex(Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size())));
}

// A bundle name of the catalogue's shape.
std::string Ab(const std::string& pPath) { return LoadHelper::PathToAbName(pPath); }

// Each line gets its newline and the whole text is encoded, the form in which both the server's
// and the local list are read here.
std::string VersionText(const std::vector<std::string>& pLines) {
    std::string text;
    for (const auto& l : pLines) text += l + "\n";
    return MixTool::EncodeBaseStr(text);
}

// The settings' download address, through a settings file as the game's --settings gives it.
void SetDownloadUrl(const std::string& pUrl) {
    const fs::path file = fs::path(Eng::Paths::persistentDataPath()) / "settings.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before LoadLocalData() reads it.
    std::ofstream(file)
        << nlohmann::json{{"game", {{"gameId", 1}, {"version", 1}, {"channelId", 1001}, {"subChannelId", 1001}, {"downloadUrl", pUrl}}},
                          {"allSetting", nlohmann::json::array()}}
               .dump();
    SettingManager::UseSettingsFile(file.string());
    TovlinApp::Setting()->LoadLocalData();
    SettingManager::UseSettingsFile("");
}

// Creates missing folders first, since opening a stream does not. Binary mode keeps the bytes, and
// with them sizes and digests, unchanged.
void WriteFile(const fs::path& pPath, const std::string& pBytes) {
    fs::create_directories(pPath.parent_path());
    std::ofstream(pPath, std::ios::binary) << pBytes;
}

// A file that cannot be opened reads as an empty string, so comparing with expected content also
// fails when the file is missing.
std::string ReadFile(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(VersionFile, ComparisonTableAndSkippedLines) {
    TestHost host;
    const std::string neu = Ab("a/new"), changed = Ab("a/changed"), same = Ab("a/same"), localOnly = Ab("a/local");
    VersionFile file;
    // The old list, the new list and then CheckFinish() are given in this order; the flags checked
    // below are read after that last step.
    file.ParseOldVersion(
        VersionText({changed + "|" + Md5("aaaa") + "|10", same + "|" + Md5("bbbb") + "|20", localOnly + "|" + Md5("cccc") + "|30"}));
    file.ParseNewVersion(VersionText({
        neu + "|" + Md5("dddd") + "|1",
        "  " + changed + "|" + Md5("eeee") + "|10\r",
        same + "|" + Md5("bbbb") + "|999", // sizes play no part
        same + "|" + Md5("ffff") + "|20",  // listed twice: the first stays
        Ab("a/two") + "|x",                // two fields
        Ab("a/four") + "|x|1|2",           // four fields
        Ab("a/size") + "|x|12k",           // size not decimal
        Ab("a/neg") + "|x|-1",
        "../../etc/passwd|x|1", // hostile names never reach a path
        "a/b|x|1",
        "/abs|x|1",
        "..|x|1",
        "",
    }));
    file.CheckFinish();

    struct Expect {
        const char* name;
        std::string ab;
        bool needUpdate, isNewFile;
    };
    // A bundle unknown locally is new and needs an update, one with another digest needs an update
    // but is not new, and one with the same digest needs nothing, although its listed size went
    // from 20 to 999.
    for (const Expect& e : std::vector<Expect>{{"new", neu, true, true}, {"changed", changed, true, false}, {"same", same, false, false}}) {
        const auto* entry = file.Find(e.ab);
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->needUpdate, e.needUpdate) << e.name;
        EXPECT_EQ(entry->isNewFile, e.isNewFile) << e.name;
    }
    // Had the second listing won, the digest would be that of "ffff" and the bundle would count as
    // changed.
    EXPECT_EQ(file.Find(same)->md5Value, Md5("bbbb"));
    EXPECT_EQ(file.serverData().Count(), 3) << "local-only entries and skipped lines are not listed";
    // The nine are the repeated listing, the two lines with a wrong number of fields, the two with
    // a bad size and the four with unusable names. The empty line is not counted.
    EXPECT_EQ(host.CountLines("version file: line skipped"), 9);
}

TEST(VersionFile, EmptyServerListAdoptsTheLocalOne) {
    TestHost host;
    VersionFile file;
    file.ParseOldVersion(VersionText({Ab("b/one") + "|" + Md5("aaaa") + "|10"}));
    file.ParseNewVersion("");
    file.CheckFinish();
    // With no server entries the local entry is still found, and as there is nothing to compare it
    // with, it asks for no update.
    ASSERT_NE(file.Find(Ab("b/one")), nullptr);
    EXPECT_FALSE(file.Find(Ab("b/one"))->needUpdate);
}

TEST(VersionFile, FormatParsesBack) {
    VersionFile::VersionMap entries;
    entries.Add(Ab("c/one"), {Ab("c/one"), Md5("x"), 1, false, false});
    entries.Add(Ab("c/two"), {Ab("c/two"), Md5("yy"), 2, false, false});
    VersionFile::VersionMap back;
    // What Format() writes must be readable by ParseBytes(), digests included.
    EXPECT_EQ(VersionFile::ParseBytes(VersionFile::Format(entries), back), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Find(Ab("c/two"))->md5Value, Md5("yy"));
}

// One batch against a real server: good, short by one byte, wrong digest, missing, dropped
// mid-body and slow. One refused bundle keeps the whole set out: nothing is written, each refusal
// names the bundle and what was wrong. A second run in the same process, against a server that
// answers well, completes and switches the whole set at once, and raises kUpdateOver.
TEST(UpdaterManager, ASetSwitchesOnlyWhenEveryBundlePassed) {
    TestHost host;
    // Declared after host, so the server stops before the host is taken down.
    LoopbackServer server;
    struct Bundle {
        const char* name;
        std::string ab;
        std::string served; // what the server sends ("" with missing: nothing)
        std::string listed; // what the version file describes
        bool missing, drop, slow;
    };
    const std::string goodBytes(3000, 'g'), slowBytes(2000, 's'), shortBytes(1000, 'h'), digestBytes(500, 'd'), dropBytes(4000, 'r');
    // The digest case serves as many bytes as the list says, so its size passes and the digest
    // alone can catch it. The short case is one byte off and is caught by its size.
    std::vector<Bundle> bundles = {
        {"good", Ab("p/good"), goodBytes, goodBytes, false, false, false},
        {"short by one byte", Ab("p/short"), shortBytes.substr(1), shortBytes, false, false, false},
        {"wrong digest", Ab("p/digest"), std::string(500, 'D'), digestBytes, false, false, false},
        {"404", Ab("p/missing"), "", std::string(10, 'm'), true, false, false},
        {"dropped mid-body", Ab("p/drop"), dropBytes, dropBytes, false, true, false},
        {"slow answer", Ab("p/slow"), slowBytes, slowBytes, false, false, true},
    };
    std::vector<std::string> lines;
    for (const auto& b : bundles) {
        // The list describes the bytes that should arrive, not the ones served, which is what
        // makes the faulty bundles detectable.
        lines.push_back(b.ab + "|" + Md5(b.listed) + "|" + std::to_string(b.listed.size()));
        const std::string path = "/cdn/" + b.ab + ".mn";
        if (!b.missing) server.Serve(path, b.served);
        if (b.drop) server.DropAfter(path, 100);
        if (b.slow) server.Delay(path, std::chrono::milliseconds(300));
        // The second address serves the listed bytes for the same names, so one version file fits
        // both runs.
        server.Serve("/fixed/" + b.ab + ".mn", b.listed);
    }
    server.Serve("/cdn/" + VersionFile::versionNameWithExt(), VersionText(lines));
    server.Serve("/fixed/" + VersionFile::versionNameWithExt(), VersionText(lines));
    const fs::path patchDir = GamePath::patchAssetsPath();
    // The bundles of the set in use must survive the refused set.
    WriteFile(patchDir / (Ab("p/short") + ".mn"), "old");
    // This bundle is not in the new list. It must survive the refused set and go when a set is
    // applied.
    WriteFile(patchDir / (Ab("p/stale") + ".mn"), "stale");
    // The trailing spaces must be dropped from the address, or the requests would miss the served
    // paths.
    SetDownloadUrl(server.Url("/cdn") + "  ");
    int updateOver = 0;
    // The key is kept so the handler can be removed at the end; it refers to a local counter that
    // is gone after the test.
    const DelegateKey counter = ModuleHub::Event()->Add(EventId::kUpdateOver, [&] { ++updateOver; });

    std::vector<std::string> messages;
    std::vector<float> progress;
    int completes = 0;
    TovlinApp::Updater()->StartUpdate(
        UpdaterMode::UpdateOnce, [&](float p) { progress.push_back(p); }, [&](const std::string& m) { messages.push_back(m); },
        [&] { ++completes; });
    ASSERT_GE(host.FrameUntil([&] { return completes > 0; }, 15), 0);
    // Runs on after the first completion, so a second call of the callback would be seen by the
    // count below.
    host.Frame(30);

    EXPECT_EQ(completes, 1);
    for (const auto& b : bundles) {
        const fs::path file = patchDir / (b.ab + ".mn");
        if (b.ab == Ab("p/short")) EXPECT_EQ(ReadFile(file), "old") << b.name;
        else EXPECT_FALSE(fs::exists(file)) << b.name << ": nothing of a refused set is used";
    }
    EXPECT_EQ(ReadFile(patchDir / (Ab("p/stale") + ".mn")), "stale");
    EXPECT_TRUE(fs::is_empty(GamePath::patchTempAssetsPath())) << "nothing is left in the temporary folder";
    EXPECT_EQ(messages, (std::vector<std::string>{"正在加载配置文件", "加载配置文件完成", "正在下载补丁"}));
    ASSERT_FALSE(progress.empty());
    // The short bundle, the missing one and the one dropped after 100 of its 4000 bytes fail on
    // size. With the wrong digest that makes four failures out of six.
    EXPECT_EQ(host.CountLines("ZK__ DownloadComplete Size Error"), 3);
    EXPECT_EQ(host.CountLines("ZK__ DownloadComplete Size Error: " + Ab("p/short") + ".mn expected 1000 bytes, received 999"), 1);
    EXPECT_EQ(host.CountLines("ZK__ DownloadComplete Size Error: " + Ab("p/missing") + ".mn expected 10 bytes, received nothing"), 1);
    EXPECT_EQ(host.CountLines("ZK__ DownloadComplete Digest Error: " + Ab("p/digest") + ".mn"), 1);
    EXPECT_EQ(host.CountLines("4 of 6 bundles failed (see above): the update is not applied"), 1);
    EXPECT_NE(TovlinApp::Updater()->lastError(), "");
    // The good and the slow bundle arrived whole, yet the set is not applied and no event is
    // raised.
    EXPECT_FALSE(TovlinApp::Updater()->downloader()->applied());
    EXPECT_EQ(updateOver, 0);
    EXPECT_EQ(TovlinApp::Updater()->GetReadableProgressStr().find("/ "), 5u);
    // Nothing may stay queued or running, or it would mix with the second run.
    EXPECT_EQ(TovlinApp::Patch()->downloadingCount() + TovlinApp::Patch()->waitCount(), 0);

    SetDownloadUrl(server.Url("/fixed"));
    // The counter still stands at 1 from the first run, so the wait below is for a second
    // completion.
    TovlinApp::Updater()->StartUpdate(UpdaterMode::UpdateOnce, nullptr, nullptr, [&] { ++completes; });
    ASSERT_GE(host.FrameUntil([&] { return completes > 1; }, 15), 0) << "a second update in one process completes";
    EXPECT_TRUE(TovlinApp::Updater()->downloader()->applied());
    EXPECT_EQ(TovlinApp::Updater()->lastError(), "");
    EXPECT_EQ(updateOver, 1);
    // This includes the short bundle, whose "old" content now gives way to the listed bytes.
    for (const auto& b : bundles) EXPECT_EQ(ReadFile(patchDir / (b.ab + ".mn")), b.listed) << b.name;
    EXPECT_FALSE(fs::exists(patchDir / (Ab("p/stale") + ".mn"))) << "a bundle the new set does not list falls back to the built-in copy";
    // The local list has to change together with the bundles. Had it moved after the refused run,
    // the next comparison would have taken the old files for current.
    EXPECT_EQ(ReadFile(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())), VersionText(lines))
        << "the local version file moves with the set";
    // After the switch the asset manager resolves the name to the patch folder.
    EXPECT_EQ(ModuleHub::Asset()->GetLoadPath(Ab("p/good") + ".mn"), GamePath::GetPatchPath(Ab("p/good") + ".mn"));
    EXPECT_TRUE(fs::is_empty(GamePath::patchTempAssetsPath()));
    ModuleHub::Event()->Remove(EventId::kUpdateOver, counter);
}

// A server version file that cannot be used stops the update with one line saying so; nothing is
// downloaded (the local list is not fetched again from the server).
TEST(UpdaterManager, AnUnusableServerVersionFileStopsTheUpdate) {
    struct Case {
        const char* name;
        const char* answer; // nullptr: 404
        const char* says;
    };
    // The first answer arrives but holds no usable list, the second does not arrive at all. Each
    // must be named by its own message.
    for (const Case& c :
         {Case{"garbage", "<html>502 Bad Gateway</html>", "lists no bundle"}, Case{"404", nullptr, "could not be fetched"}}) {
        SCOPED_TRACE(c.name);
        TestHost host;
        LoopbackServer server;
        if (c.answer) server.Serve("/g/" + VersionFile::versionNameWithExt(), c.answer);
        // The local list names a bundle that the server does not serve. Were that list taken in
        // place of the server's, this bundle would be requested, which the request count would
        // show.
        const std::string local = Ab("g/local");
        WriteFile(fs::path(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())), VersionText({local + "|" + Md5("l") + "|1"}));
        SetDownloadUrl(server.Url("/g"));
        int completes = 0;
        TovlinApp::Updater()->StartUpdate(UpdaterMode::UpdateOnce, nullptr, nullptr, [&] { ++completes; });
        ASSERT_GE(host.FrameUntil([&] { return completes > 0; }, 10), 0);
        host.Frame(10);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(server.RequestCount("/g/" + local + ".mn"), 0) << "nothing is downloaded";
        EXPECT_EQ(host.CountLines("T_UPDATE="), 1);
        EXPECT_EQ(host.CountLines(c.says), 1);
        EXPECT_EQ(host.CountLines("the update stopped, nothing was downloaded"), 1);
        // An unusable file is reported as a whole, not line by line.
        EXPECT_EQ(host.CountLines("line skipped"), 0);
        EXPECT_NE(TovlinApp::Updater()->lastError().find(c.says), std::string::npos);
    }
}

TEST(UpdaterManager, EveryDownloadFailingStillCompletesOnce) {
    TestHost host;
    LoopbackServer server;
    // The version file is served but neither of its bundles, so each download ends in a 404.
    server.Serve("/v/" + VersionFile::versionNameWithExt(),
                 VersionText({Ab("q/a") + "|" + Md5("a") + "|1", Ab("q/b") + "|" + Md5("b") + "|1"}));
    SetDownloadUrl(server.Url("/v"));
    int completes = 0;
    TovlinApp::Updater()->StartUpdate(UpdaterMode::UpdateOnce, nullptr, nullptr, [&] { ++completes; });
    ASSERT_GE(host.FrameUntil([&] { return completes > 0; }, 10), 0);
    host.Frame(20);
    EXPECT_EQ(completes, 1);
    // A failing bundle is requested three times in all before it is given up, and the completion
    // still comes once.
    EXPECT_EQ(server.RequestCount("/v/" + Ab("q/a") + ".mn"), 3);
}

TEST(UpdaterManager, NoAddressMeansNoRequestAndTheLocalList) {
    TestHost host;
    // An address of blanks counts as none, so the updater works from the local list.
    SetDownloadUrl(" ");
    const std::string ab = Ab("l/one");
    WriteFile(fs::path(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())), VersionText({ab + "|" + Md5("aaaa") + "|4"}));
    std::vector<std::string> messages;
    int completes = 0;
    TovlinApp::Updater()->StartUpdate(
        UpdaterMode::UpdateLazy, nullptr, [&](const std::string& m) { messages.push_back(m); }, [&] { ++completes; });
    ASSERT_GE(host.FrameUntil([&] { return completes > 0; }, 5), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"正在加载配置文件", "加载配置文件完成"}));
    // The entry comes from the local version file and, having no server entry to differ from, is
    // not marked for update.
    ASSERT_NE(TovlinApp::Updater()->FindAbData(ab), nullptr);
    EXPECT_FALSE(TovlinApp::Updater()->HasUpdate(ab + ".mn"));
    EXPECT_EQ(TovlinApp::Web()->requestCount(), 0);
}

TEST(UpdaterManager, HasUpdateOnlyInLazyMode) {
    TestHost host;
    LoopbackServer server;
    const std::string changed = Ab("h/changed"), same = Ab("h/same");
    server.Serve("/h/" + VersionFile::versionNameWithExt(), VersionText({changed + "|" + Md5("new") + "|1", same + "|" + Md5("s") + "|1"}));
    WriteFile(fs::path(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())),
              VersionText({changed + "|" + Md5("old") + "|1", same + "|" + Md5("s") + "|1"}));
    SetDownloadUrl(server.Url("/h"));
    UpdaterManager* updater = TovlinApp::Updater();
    bool loaded = false;
    updater->StartUpdate(
        UpdaterMode::UpdateLazy, nullptr, [&](const std::string& m) { loaded = loaded || m == "加载配置文件完成"; }, nullptr);
    ASSERT_GE(host.FrameUntil([&] { return loaded; }, 5), 0);
    EXPECT_TRUE(updater->HasUpdate(changed + ".mn"));
    EXPECT_FALSE(updater->HasUpdate(same + ".mn"));
    EXPECT_FALSE(updater->HasUpdate("unknown.mn"));
    // The entries stay as they were and only the mode changes, so the different answer below comes
    // from the mode alone.
    updater->mode = static_cast<std::int32_t>(UpdaterMode::UpdateOnce);
    EXPECT_FALSE(updater->HasUpdate(changed + ".mn")) << "UpdateOnce alone never answers true";
}

TEST(PatchManager, AtMostFiveRunAndOneStartsPerFrame) {
    TestHost host;
    LoopbackServer server;
    SetDownloadUrl(server.Url("/s"));
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back(Ab("s/" + std::to_string(i)));
        server.Serve("/s/" + names.back() + ".mn", "x");
        // The delay holds the first downloads open while the frames below are counted, so the
        // number running can reach its limit.
        server.Delay("/s/" + names.back() + ".mn", std::chrono::milliseconds(150));
    }
    PatchManager* patch = TovlinApp::Patch();
    int done = 0;
    // Each returned object reports its own completion, so done reaches 12 when the last bundle has
    // answered.
    for (PatchObject* p : patch->AddDownloadAbFiles(names)) p->SetComplete([&](int) { ++done; });
    for (int frame = 1; frame <= 5; ++frame) {
        host.Frame();
        // One download starts per frame, so the count equals the frame number up to five.
        EXPECT_EQ(patch->downloadingCount(), frame);
    }
    host.Frame(3);
    EXPECT_EQ(patch->downloadingCount(), 5);
    // Twelve were queued and five are running, so three further frames must leave seven waiting.
    EXPECT_EQ(patch->waitCount(), 7);
    int peak = 0;
    ASSERT_GE(host.FrameUntil(
                  [&] {
                      // Sampled after each frame until the queue is empty, so a limit exceeded
                      // while places are being refilled would be noticed.
                      peak = std::max(peak, patch->downloadingCount());
                      return done == 12 && patch->downloadingCount() == 0;
                  },
                  10),
              0);
    EXPECT_EQ(peak, 5);
}

TEST(MemUtil, FormatByte) {
    struct Case {
        float bytes;
        const char* text;
    };
    // Units step by 1024: 500 / 1024 = 0.488 gives "0.49K" and 1536 / 1024 gives "1.50K". Small
    // sizes are still shown in K, and the value of 1024 G is beyond the largest unit and gives
    // "0".
    for (const Case& c :
         std::vector<Case>{{500, "0.49K"}, {1536, "1.50K"}, {1048576, "1.00M"}, {1073741824.0f, "1.00G"}, {1099511627776.0f, "0"}})
        EXPECT_EQ(MemUtil::FormatByte(c.bytes), c.text) << c.bytes;
}

// The lazy update: a bundle with a newer copy on the server is downloaded when it is first loaded,
// and the asset comes from the patch copy; a download that fails opens the built-in bundle.
TEST(LazyHotUpdate, ABundleIsFetchedWhenFirstLoadedAndAFailedFetchFallsBackToTheBuiltInCopy) {
    for (const bool serverHasIt : {true, false}) {
        SCOPED_TRACE(serverHasIt ? "served" : "404");
        TestHost host;
        LoopbackServer server;
        // Both copies carry the same asset name with different text, so the loaded text tells
        // which bundle was opened.
        auto bundleOf = [](const std::string& pText) {
            Eng::BundleWriter writer(GameConst::kBundleOffset);
            writer.Add("t", Eng::AssetKind::Text, pText);
            return writer.Bytes();
        };
        const std::string file = LoadHelper::GetAbFullName(AssetSubType::Thing, "lazy");
        // The version file lists names without the three characters of ".mn".
        const std::string name = file.substr(0, file.size() - 3);
        LorqTest::WriteManifest();
        WriteFile(fs::path(GamePath::GetInterPath(file)), bundleOf("built-in"));
        const std::string patched = bundleOf("patched");
        if (serverHasIt) server.Serve("/z/" + file, patched);
        // The new digest is listed in both passes, so in the 404 pass the bundle is also due for
        // an update and the fetch is really tried.
        server.Serve("/z/" + VersionFile::versionNameWithExt(),
                     VersionText({name + "|" + Md5(patched) + "|" + std::to_string(patched.size())}));
        // The local digest belongs to other bytes, which marks the bundle as changed.
        WriteFile(fs::path(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())), VersionText({name + "|" + Md5("old") + "|1"}));
        SetDownloadUrl(server.Url("/z"));

        bool listed = false;
        TovlinApp::Updater()->StartUpdate(
            UpdaterMode::UpdateLazy, nullptr, [&](const std::string& m) { listed = listed || m == "加载配置文件完成"; }, nullptr);
        ASSERT_GE(host.FrameUntil([&] { return listed; }, 5), 0);
        ASSERT_TRUE(TovlinApp::BundleHasUpdate(file));

        std::string text;
        // Kept apart from the text, so an answer without an asset ends the wait and fails on the
        // text instead of running into the time limit.
        bool answered = false;
        ModuleHub::Asset()->LoadAsset(AssetSubType::Thing, "lazy", "t", [&](IAssestResponse* pResponse) {
            answered = true;
            if (auto asset = Eng::AssetAs<Eng::TextAsset>(pResponse->loadedAsset())) text = asset->text();
        });
        ASSERT_GE(host.FrameUntil([&] { return answered; }, 10), 0);
        EXPECT_EQ(text, serverHasIt ? "patched" : "built-in");
        // One request is enough when the bundle is served; without it, three attempts come before
        // the built-in copy is opened.
        EXPECT_EQ(server.RequestCount("/z/" + file), serverHasIt ? 1 : 3);
        EXPECT_EQ(fs::exists(GamePath::GetPatchPath(file)), serverHasIt);
        // Once stored, the bundle is up to date: a later open does not fetch it again.
        EXPECT_FALSE(TovlinApp::BundleHasUpdate(file))
            << (serverHasIt ? "stored: up to date" : "failed: not fetched again before the next update");
        // The next pass uses the same bundle names, and a bundle still open from this one could
        // answer in place of the new files.
        Eng::AssetBundle::UnloadAllAssetBundles(true);
    }
}

// The lazy update switches a bundle together with the bundles linked to it by dependencies: both
// new, or (one of them failing) both old. The dependency is opened first, by its own task.
TEST(LazyHotUpdate, ABundleSwitchesTogetherWithItsDependencies) {
    for (const bool depServed : {true, false}) {
        SCOPED_TRACE(depServed ? "both served" : "the dependency 404");
        TestHost host;
        LoopbackServer server;
        auto bundleOf = [](const std::string& pText) {
            Eng::BundleWriter writer(GameConst::kBundleOffset);
            writer.Add("t", Eng::AssetKind::Text, pText);
            return writer.Bytes();
        };
        const std::string owner = LoadHelper::GetAbFullName(AssetSubType::Thing, "owner");
        const std::string dep = LoadHelper::GetAbFullName(AssetSubType::Thing, "dep");
        Eng::BundleWriter index(GameConst::kBundleOffset);
        // The index says that owner depends on dep and dep on nothing; this link is what makes the
        // two one group.
        index.Add(Eng::AssetBundleManifest::kAssetName, Eng::AssetKind::Manifest,
                  Eng::AssetBundleManifest::Write({{owner, {dep}}, {dep, {}}}));
        fs::create_directories(GamePath::interAssetsPath());
        index.WriteFile(GamePath::GetInterPath(LoadHelper::AbNameWithExtention(LoadHelper::PathToAbName(GameConst::kAbIndex))));
        std::vector<std::string> lines, oldLines;
        for (const std::string& file : {owner, dep}) {
            WriteFile(fs::path(GamePath::GetInterPath(file)), bundleOf("built-in " + file));
            const std::string patched = bundleOf("patched " + file);
            // The owner is served in both passes, so in the second one its own download is good
            // and the dependency alone fails.
            if (file == owner || depServed) server.Serve("/y/" + file, patched);
            const std::string name = file.substr(0, file.size() - 3);
            lines.push_back(name + "|" + Md5(patched) + "|" + std::to_string(patched.size()));
            // The digest only has to differ from the new one; the word "old" is enough to mark
            // both bundles as changed.
            oldLines.push_back(name + "|old|1");
        }
        server.Serve("/y/" + VersionFile::versionNameWithExt(), VersionText(lines));
        WriteFile(fs::path(GamePath::GetPersistDataPath(VersionFile::versionNameWithExt())), VersionText(oldLines));
        SetDownloadUrl(server.Url("/y"));
        ModuleHub::Event()->Dispatch(EventId::kUpdateOver); // the manifest written above

        bool listed = false;
        TovlinApp::Updater()->StartUpdate(
            UpdaterMode::UpdateLazy, nullptr, [&](const std::string& m) { listed = listed || m == "加载配置文件完成"; }, nullptr);
        ASSERT_GE(host.FrameUntil([&] { return listed; }, 5), 0);
        std::string ownerText, depText;
        int answered = 0;
        auto record = [&](std::string& pOut) {
            // Capturing pOut by reference ties the callback to the caller's string and not to the
            // parameter, so it stays valid after record() has returned.
            return [&](IAssestResponse* pResponse) {
                ++answered;
                if (auto asset = Eng::AssetAs<Eng::TextAsset>(pResponse->loadedAsset())) pOut = asset->text();
            };
        };
        ModuleHub::Asset()->LoadAsset(AssetSubType::Thing, "owner", "t", record(ownerText));
        // The owner is answered before the dependency is asked for, so the second load meets a
        // group whose outcome is already settled.
        ASSERT_GE(host.FrameUntil([&] { return answered == 1; }, 10), 0);
        ModuleHub::Asset()->LoadAsset(AssetSubType::Thing, "dep", "t", record(depText));
        ASSERT_GE(host.FrameUntil([&] { return answered == 2; }, 10), 0);
        const std::string side = depServed ? "patched " : "built-in ";
        EXPECT_EQ(ownerText, side + owner);
        EXPECT_EQ(depText, side + dep);
        // In the second pass the owner's bytes arrived but are not stored, because a new owner
        // must not run with an old dependency.
        EXPECT_EQ(fs::exists(GamePath::GetPatchPath(owner)), depServed);
        EXPECT_EQ(fs::exists(GamePath::GetPatchPath(dep)), depServed);
        // This holds in the failing pass too: the good download of the owner is not repeated when
        // the dependency is loaded afterwards.
        EXPECT_EQ(server.RequestCount("/y/" + owner), 1) << "one group download, not one per task";
        Eng::AssetBundle::UnloadAllAssetBundles(true);
    }
}
