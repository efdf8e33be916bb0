#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/GameConst.h"
#include "framework/base/ModuleEntry.h"
#include "framework/events/EventManager.h"
#include "framework/resources/AssetDisposeTask.h"
#include "framework/resources/AssetLoadTask.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/TimerManager.h"
#include "support/TestHost.h"

using namespace Lorq;
namespace fs = std::filesystem;

namespace {

constexpr AssetSubType kThing = AssetSubType::Thing;

// What one callback saw.
struct Answer {
    std::string tag;
    std::string abName;
    std::string text; // the loaded text asset, "" when none
    int keptCount = 0;
};

// Writes small bundles (and the manifest) into the built-in folder; the manager is created on
// first use, after the manifest is in place.
struct AssetManagerTest : ::testing::Test {
    LorqTest::TestHost host;
    fs::path res = host.streamingDir() / "res";
    Eng::AssetBundleManifest::DependencyMap deps;
    std::vector<Answer> answers;

    void SetUp() override { fs::create_directories(res); }
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }

    static std::string File(const std::string& pModule, AssetSubType pType = kThing) { return LoadHelper::GetAbFullName(pType, pModule); }

    // A bundle of text assets ("name" holds "module/name"); the first 43 bytes are arbitrary.
    void Bundle(const std::string& pModule, std::vector<std::string> pNames, std::vector<std::string> pDeps = {},
                const fs::path& pFolder = {}, AssetSubType pType = kThing) {
        Eng::BundleWriter writer(GameConst::kBundleOffset);
        for (const auto& name : pNames) writer.Add(name, Eng::AssetKind::Text, pModule + "/" + name);
        std::string bytes = writer.Bytes();
        for (int i = 0; i < GameConst::kBundleOffset; ++i) bytes[i] = static_cast<char>(0x5A ^ (i * 7));
        const fs::path folder = pFolder.empty() ? res : pFolder;
        fs::create_directories(folder);
        std::ofstream(folder / File(pModule, pType), std::ios::binary) << bytes;
        std::vector<std::string>& list = deps[File(pModule, pType)];
        list.clear();
        for (const auto& d : pDeps) list.push_back(File(d));
    }
    void Manifest() {
        Eng::BundleWriter writer(GameConst::kBundleOffset);
        writer.Add(Eng::AssetBundleManifest::kAssetName, Eng::AssetKind::Manifest, Eng::AssetBundleManifest::Write(deps));
        writer.WriteFile((res / (LoadHelper::PathToAbName(GameConst::kAbIndex) + ".mn")).string());
    }
    AssetManager* Am() {
        if (!ModuleEntry::FindModule<AssetManager>()) Manifest();
        return ModuleHub::Asset();
    }

    AssetCallback Record(std::string pTag) {
        return [this, tag = std::move(pTag)](IAssestResponse* r) {
            auto text = Eng::AssetAs<Eng::TextAsset>(r->loadedAsset());
            answers.push_back({tag, r->abName(), text ? text->text() : "", r->GetAllLoadedAssets().Count()});
        };
    }
    // Frames until pDone holds (asset work runs on the thread pool); false on time-out.
    bool Until(const std::function<bool()>& pDone) { return host.FrameUntil(pDone, 10.0) >= 0; }
    bool UntilAnswers(std::size_t pCount) {
        return Until([&] { return answers.size() >= pCount; });
    }
    AssetObject* Obj(const std::string& pModule) { return Am()->FindAssetObject(File(pModule)); }
    bool Open(const std::string& pModule) {
        AssetObject* obj = Obj(pModule);
        return obj && obj->HasBundle();
    }
    int Tasks() { return ModuleHub::Task()->taskCount(); }
};

TEST_F(AssetManagerTest, RequestsForOneUnopenedBundleShareOneOpenAndAreAnsweredInOrder) {
    Bundle("fruit", {"apple", "pear"});
    AssetManager* am = Am();
    const int opens = AssetLoadTask::openCount();

    am->LoadAsset(kThing, "fruit", "pear", Record("pear"));
    am->LoadAllAssets(kThing, "fruit", Record("all"));
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    am->LoadBundle(kThing, "fruit", Record("bundle"));
    EXPECT_TRUE(answers.empty()); // never within the requesting frame
    ASSERT_TRUE(UntilAnswers(4));

    EXPECT_EQ(AssetLoadTask::openCount() - opens, 1);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].tag, "pear");
    EXPECT_EQ(answers[0].text, "fruit/pear");
    EXPECT_EQ(answers[1].tag, "all");
    EXPECT_EQ(answers[1].keptCount, 2);
    EXPECT_EQ(answers[2].tag, "apple");
    EXPECT_EQ(answers[2].text, "fruit/apple");
    EXPECT_EQ(answers[3].tag, "bundle");
    EXPECT_EQ(answers[0].abName, File("fruit"));
    EXPECT_EQ(Obj("fruit")->loadStatus, LoadStatus::Free);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(AssetManagerTest, KeptAssetsAndOpenBundlesAnswerBeforeTheCallReturns) {
    Bundle("fruit", {"apple", "pear"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "fruit", "apple", Record("first"));
    ASSERT_TRUE(UntilAnswers(1));
    const int opens = AssetLoadTask::openCount();

    am->LoadAsset(kThing, "fruit", "apple", Record("kept"));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].text, "fruit/apple");

    // A bundle-only request leaves the response's loaded asset as it was.
    am->LoadBundle(kThing, "fruit", Record("bundle"));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].text, "fruit/apple");

    // Closed with UnloadLink: kept assets still answer at once, a new one reopens the bundle.
    am->UnloadLink(File("fruit"));
    ASSERT_TRUE(Until([&] { return !Open("fruit"); }));
    am->LoadAsset(kThing, "fruit", "apple", Record("after link"));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3].text, "fruit/apple");
    EXPECT_EQ(AssetLoadTask::openCount(), opens);
    am->LoadAsset(kThing, "fruit", "pear", Record("reopen"));
    ASSERT_TRUE(UntilAnswers(5));
    EXPECT_EQ(answers[4].text, "fruit/pear");
    EXPECT_EQ(AssetLoadTask::openCount(), opens + 1);

    // An asset deleted from an all-loaded bundle is loaded again by the next all-assets request.
    am->LoadAllAssets(kThing, "fruit", Record("all"));
    ASSERT_TRUE(UntilAnswers(6));
    am->DelAsset(kThing, "fruit", "apple");
    EXPECT_FALSE(Obj("fruit")->GetAsset("apple"));
    am->LoadAllAssets(kThing, "fruit", Record("all again"));
    EXPECT_EQ(answers.size(), 6u);
    ASSERT_TRUE(UntilAnswers(7));
    EXPECT_EQ(answers[6].keptCount, 2);
}

TEST_F(AssetManagerTest, EmptyNamesAreRefusedAndNeverAnswered) {
    Bundle("fruit", {"apple"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "", "apple", Record("no module"));
    am->LoadAsset(kThing, "fruit", "", Record("no asset"));
    host.Frame(10);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(host.CountLines("Load Error: Name Is NULL"), 2);
}

TEST_F(AssetManagerTest, DependenciesOpenFirstAndAreCountedOncePerHolder) {
    // top -> mid -> base, and top -> base directly through the manifest's closure.
    Bundle("base", {"b"});
    Bundle("mid", {"m"}, {"base"});
    Bundle("top", {"t"}, {"mid"});
    AssetManager* am = Am();

    bool depsOpenAtAnswer = false;
    am->LoadAsset(kThing, "top", "t", [&](IAssestResponse*) { depsOpenAtAnswer = Open("mid") && Open("base"); });
    ASSERT_TRUE(Until([&] { return depsOpenAtAnswer; }));
    EXPECT_EQ(Obj("mid")->abReferenceCount, 1);
    EXPECT_EQ(Obj("base")->abReferenceCount, 1);
    EXPECT_EQ(Obj("top")->abReferenceCount, 0);

    // Closing and reopening the holder does not count it twice.
    am->UnloadLink(File("top"));
    ASSERT_TRUE(Until([&] { return !Open("top"); }));
    am->LoadBundle(kThing, "top", Record("reopened"));
    ASSERT_TRUE(UntilAnswers(1));
    EXPECT_EQ(Obj("mid")->abReferenceCount, 1);
    EXPECT_EQ(Obj("base")->abReferenceCount, 1);

    // A full disposal lowers both to 0 and disposes them; every task ends.
    am->DelBundle(kThing, "top");
    ASSERT_TRUE(Until([&] { return am->assetObjectCount() == 0 && Tasks() == 0; }));
    EXPECT_TRUE(Eng::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(AssetManagerTest, ABundleSharedThroughSeveralLevelsStaysWhileAHolderRemains) {
    // top -> mid -> base and side -> base: base is held by top and by side.
    Bundle("base", {"b"});
    Bundle("mid", {"m"}, {"base"});
    Bundle("top", {"t"}, {"mid"});
    Bundle("side", {"s"}, {"base"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "top", "t", Record("top"));
    am->LoadAsset(kThing, "side", "s", Record("side"));
    ASSERT_TRUE(UntilAnswers(2));
    EXPECT_EQ(Obj("base")->abReferenceCount, 2);

    // Disposing top disposes mid (held by top only); base loses top's count only.
    am->DelBundle(kThing, "top");
    ASSERT_TRUE(Until([&] { return !Obj("top") && !Obj("mid") && Tasks() == 0; }));
    host.Frame(20);
    ASSERT_TRUE(Obj("base"));
    EXPECT_TRUE(Open("base"));
    EXPECT_EQ(Obj("base")->abReferenceCount, 1);

    am->DelBundle(kThing, "side");
    ASSERT_TRUE(Until([&] { return am->assetObjectCount() == 0 && Tasks() == 0; }));
}

TEST_F(AssetManagerTest, ADependencyReferenceCancelsAPendingDisposalAndOnlyThatOne) {
    Bundle("base", {"b"});
    Bundle("other", {"o"});
    Bundle("top", {"t"}, {"base"});
    AssetManager* am = Am();
    am->LoadBundle(kThing, "base", Record("base"));
    am->LoadBundle(kThing, "other", Record("other"));
    ASSERT_TRUE(UntilAnswers(2));

    // base's Link disposal finishes; its task goes back to the pool and serves other's disposal.
    am->UnloadLink(File("base"));
    ASSERT_TRUE(Until([&] { return !Open("base") && Tasks() == 0; }));
    am->DelBundle(kThing, "other");
    host.Frame(1);

    // top's dependency reference reaches base; other's disposal must go on.
    am->LoadAsset(kThing, "top", "t", Record("top"));
    ASSERT_TRUE(Until([&] { return !Obj("other") && answers.size() == 3; }));
    EXPECT_TRUE(Open("base"));

    // A full disposal of base pending when top (its holder) is requested again is cancelled.
    am->DelBundle(kThing, "base");
    am->UnloadLink(File("top"));
    ASSERT_TRUE(Until([&] { return !Open("top"); }));
    am->LoadBundle(kThing, "top", Record("top again"));
    ASSERT_TRUE(UntilAnswers(4));
    host.Frame(20);
    ASSERT_TRUE(Obj("base"));
    EXPECT_TRUE(Open("base"));
    EXPECT_EQ(Tasks(), 0);
}

TEST_F(AssetManagerTest, ABundleClosesFiveFramesAfterItsRelease) {
    Bundle("fruit", {"apple"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    ASSERT_TRUE(UntilAnswers(1));
    std::shared_ptr<Eng::Asset> apple = Obj("fruit")->GetAsset("apple");

    am->DelBundle(kThing, "fruit");
    int frames = 0;
    while (Obj("fruit") && frames < 20) {
        EXPECT_TRUE(Open("fruit"));
        host.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, AssetDisposeTask::kDelayFrames + 1); // the task starts at the next frame's walk
    EXPECT_TRUE(apple->destroyed());
    host.Frame();
    EXPECT_EQ(Tasks(), 0);
}

TEST_F(AssetManagerTest, RepeatedDisposalsLeaveOneTaskAndAFullDisposalStaysFull) {
    Bundle("fruit", {"apple"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    ASSERT_TRUE(UntilAnswers(1));

    am->DelBundle(kThing, "fruit");
    host.Frame(2);
    am->DelBundle(kThing, "fruit");
    host.Frame(2);
    am->UnloadLink(File("fruit")); // does not turn the pending full disposal into a Link
    host.Frame(1);
    EXPECT_EQ(Tasks(), 1);
    ASSERT_TRUE(Until([&] { return Tasks() == 0; }));
    EXPECT_FALSE(Obj("fruit"));
    EXPECT_FALSE(host.LogContains("Has Added"));
}

// A disposal stays pending while a load that came after it serves the bundle: later disposals
// and dependency references must still find it.
TEST_F(AssetManagerTest, APendingDisposalIsFoundBehindALaterLoad) {
    struct Case {
        const char* name;
        bool full;       // the pending disposal: DelBundle (true) or UnloadLink
        bool thenDelete; // then a second disposal (DelBundle) arrives
        bool thenHolder; // then a bundle depending on "fruit" is requested
        bool fruitKept;  // the object is still there and open in the end
    };
    const std::vector<Case> cases = {
        {"link then full", false, true, false, false},
        {"full then full", true, true, false, false},
        {"link then holder", false, false, true, true},
    };
    Bundle("fruit", {"apple", "pear", "plum"});
    Bundle("basket", {"b"}, {"fruit"});
    AssetManager* am = Am();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        host.ClearLog();
        am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
        ASSERT_TRUE(UntilAnswers(1));

        if (c.full) am->DelBundle(kThing, "fruit");
        else am->UnloadLink(File("fruit"));
        am->LoadAsset(kThing, "fruit", c.full ? "plum" : "pear", Record("later load"));
        if (c.thenDelete) am->DelBundle(kThing, "fruit");
        if (c.thenHolder) am->LoadBundle(kThing, "basket", Record("basket"));
        host.Frame(1);
        EXPECT_LE(Tasks(), c.thenHolder ? 3 : 2); // the later load (its holder), one disposal

        ASSERT_TRUE(Until([&] { return Tasks() == 0 && answers.size() == (c.thenHolder ? 3u : 2u); }));
        host.Frame(20);
        EXPECT_EQ(Tasks(), 0);
        EXPECT_EQ(Obj("fruit") != nullptr, c.fruitKept);
        EXPECT_EQ(Open("fruit"), c.fruitKept);
        EXPECT_FALSE(host.LogContains("Has Added"));
        EXPECT_TRUE(host.errors.empty());
        am->DelBundle(kThing, "basket");
        am->DelBundle(kThing, "fruit");
        ASSERT_TRUE(Until([&] { return am->assetObjectCount() == 0 && Tasks() == 0; }));
    }
}

TEST_F(AssetManagerTest, ADisposalWaitsForALoadStillServingTheBundle) {
    Bundle("fruit", {"apple", "pear"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    am->DelBundle(kThing, "fruit"); // before the open even started
    ASSERT_TRUE(UntilAnswers(1));
    EXPECT_EQ(answers[0].text, "fruit/apple");
    ASSERT_TRUE(Until([&] { return !Obj("fruit") && Tasks() == 0; }));
    EXPECT_TRUE(Eng::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetManagerTest, AMissingAssetIsAnsweredEmptyWithAnError) {
    Bundle("fruit", {"apple"});
    AssetManager* am = Am();
    am->LoadAsset(kThing, "fruit", "nope", Record("missing"));
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    ASSERT_TRUE(UntilAnswers(2));
    EXPECT_EQ(answers[0].text, "");
    EXPECT_EQ(answers[1].text, "fruit/apple");
    EXPECT_TRUE(host.LogContains("Asset Not Found: \"nope\""));
    EXPECT_FALSE(Obj("fruit")->GetAsset("nope"));
    EXPECT_EQ(Obj("fruit")->GetAllLoadedAssets().Count(), 1);

    am->LoadAsset(kThing, "fruit", "nope", Record("again"));
    ASSERT_TRUE(UntilAnswers(3));
    EXPECT_EQ(answers[2].text, "");
}

TEST_F(AssetManagerTest, AnUnreadableBundleAnswersEveryRequestEmpty) {
    struct Case {
        const char* name;
        std::string bytes; // "" = no file at all
    };
    const std::vector<Case> cases = {
        {"missing", ""},
        {"garbage", std::string(200, 'x')},
        {"truncated", std::string(GameConst::kBundleOffset + 5, '\0')},
    };
    AssetManager* am = Am();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        host.ClearLog();
        if (!c.bytes.empty()) std::ofstream(res / File(c.name), std::ios::binary) << c.bytes;
        am->LoadAsset(kThing, c.name, "apple", Record("asset"));
        am->LoadAllAssets(kThing, c.name, Record("all"));
        am->LoadBundle(kThing, c.name, Record("bundle"));
        ASSERT_TRUE(UntilAnswers(3));
        for (const Answer& a : answers) {
            EXPECT_EQ(a.text, "");
            EXPECT_EQ(a.keptCount, 0);
        }
        EXPECT_TRUE(host.LogContains("Bundle Open Failed: " + File(c.name)));
        EXPECT_FALSE(Open(c.name));
        EXPECT_EQ(Obj(c.name)->loadStatus, LoadStatus::Free);
    }
}

TEST_F(AssetManagerTest, AMapBundleIsAnsweredOnceOpen) {
    Bundle("level1", {"level1"}, {}, {}, AssetSubType::Map);
    AssetManager* am = Am();
    am->LoadAsset(AssetSubType::Map, "level1", "level1", Record("map"));
    ASSERT_TRUE(UntilAnswers(1));
    EXPECT_EQ(answers[0].text, "");
    EXPECT_EQ(answers[0].keptCount, 0);
    EXPECT_TRUE(am->FindAssetObject(File("level1", AssetSubType::Map))->HasBundle());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(AssetManagerTest, FullDisposalsInABurstLeadToOneUnusedAssetSweep) {
    for (const char* m : {"a", "b", "c"}) Bundle(m, {"x"});
    Bundle("held", {"x"});
    AssetManager* am = Am();
    for (const char* m : {"a", "b", "c"}) am->LoadBundle(kThing, m, Record(m));
    ASSERT_TRUE(UntilAnswers(3));

    // An engine-cached asset nothing else holds shows when a sweep ran.
    auto held = Eng::AssetBundle::LoadFromFile((res / File("held")).string(), 0, GameConst::kBundleOffset);
    std::weak_ptr<Eng::Asset> probe = held->LoadAsset("x");
    ASSERT_FALSE(probe.expired());

    am->DelBundle(kThing, "a");
    host.AdvanceGame(1.0f);
    am->DelBundle(kThing, "b");
    host.AdvanceGame(1.0f);
    am->DelBundle(kThing, "c");
    ASSERT_TRUE(Until([&] { return am->assetObjectCount() == 0; }));
    host.AdvanceGame(4.8f);
    EXPECT_FALSE(probe.expired());
    host.AdvanceGame(0.4f);
    EXPECT_TRUE(probe.expired());
}

TEST_F(AssetManagerTest, GcSweepsUnusedAssets) {
    Bundle("held", {"x"});
    Am();
    auto held = Eng::AssetBundle::LoadFromFile((res / File("held")).string(), 0, GameConst::kBundleOffset);
    std::weak_ptr<Eng::Asset> probe = held->LoadAsset("x");
    ASSERT_FALSE(probe.expired());
    TovlinApp::Gc();
    EXPECT_TRUE(probe.expired());
}

TEST_F(AssetManagerTest, ThePatchMapFollowsThePatchFolderOnDisk) {
    const fs::path patch = host.persistentDir() / "res";
    Bundle("early", {"x"}, {}, patch); // written before the manager starts: counts from Init
    Bundle("early", {"x"});
    Bundle("late", {"x"});
    AssetManager* am = Am();
    EXPECT_EQ(am->GetLoadPath(File("early")), (patch / File("early")).string());
    EXPECT_EQ(am->GetLoadPath(File("late")), (res / File("late")).string());

    auto* before = static_cast<AssetObject*>(am->GetAssetResponse(kThing, "late"));
    Bundle("late", {"patched"}, {}, patch);
    Bundle("fresh", {"x"});
    Bundle("fresh", {"patched"}, {}, patch);
    ModuleHub::Event()->Dispatch(EventId::kUpdateOver);
    EXPECT_EQ(am->GetLoadPath(File("late")), (patch / File("late")).string());
    EXPECT_EQ(before->abLoadPath, (res / File("late")).string()); // an existing object keeps its path

    // What is read is the file the object's path names: the patch copy for a new object only.
    am->LoadAsset(kThing, "late", "x", Record("late"));
    am->LoadAsset(kThing, "fresh", "patched", Record("fresh"));
    ASSERT_TRUE(UntilAnswers(2));
    EXPECT_EQ(answers[0].text, "late/x");
    EXPECT_EQ(answers[1].text, "fresh/patched");
    am->DelBundle(kThing, "late");
    am->DelBundle(kThing, "fresh");
    ASSERT_TRUE(Until([&] { return am->assetObjectCount() == 0 && Tasks() == 0; }));

    // Patch files removed from disk (or the whole folder) are forgotten at the next look.
    fs::remove(patch / File("early"));
    ModuleHub::Event()->Dispatch(EventId::kUpdateOver);
    EXPECT_EQ(am->GetLoadPath(File("early")), (res / File("early")).string());
    fs::remove_all(patch);
    ModuleHub::Event()->Dispatch(EventId::kUpdateOver);
    EXPECT_EQ(am->patchMap().Count(), 0);
    EXPECT_TRUE(fs::is_directory(patch));

    // A bundle file name from outside never becomes a path out of the folders.
    EXPECT_EQ(am->GetLoadPath("../" + File("late")), "");
}

TEST_F(AssetManagerTest, AMissingManifestIsReportedAndBundlesStillLoad) {
    Bundle("fruit", {"apple"});
    AssetManager* am = ModuleHub::Asset(); // no manifest written
    EXPECT_TRUE(host.LogContains("Manifest Bundle Missing"));
    EXPECT_FALSE(host.LogContains("Built-in Bundle Folder Missing")); // the folder is there
    EXPECT_FALSE(am->manifest());
    am->LoadAsset(kThing, "fruit", "apple", Record("apple"));
    ASSERT_TRUE(UntilAnswers(1));
    EXPECT_EQ(answers[0].text, "fruit/apple");
}

TEST_F(AssetManagerTest, AMissingBuiltInFolderIsNamed) {
    std::filesystem::remove_all(Lorq::GamePath::interAssetsPath());
    ModuleHub::Asset();
    EXPECT_TRUE(host.LogContains("Built-in Bundle Folder Missing: " + Lorq::GamePath::interAssetsPath() +
                                 " (expected in the streaming assets folder " + host.streamingDir().string() + ")"));
}

} // namespace
