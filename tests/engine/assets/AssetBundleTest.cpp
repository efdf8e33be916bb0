/*
 * Writes small bundle files, opens them again directly or over several frames, and checks the
 * assets, their lifetime and the errors for damaged input. The fixture supplies a scratch
 * directory, a sample bundle with one text, one image and one object template, and a registered
 * component that the templates can name. Tests go from writer to file to bundle to asset, and the
 * template tests go on to a live object. Open bundles and component factories are global, so the
 * fixture releases both after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "support/EngineHost.h"
#include "support/TestPng.h"

namespace {

namespace fs = std::filesystem;
using namespace Eng;

// A minimal component whose single field shows whether the JSON of a template reached its factory.
class Marker : public Component {
public:
    const char* TypeName() const override { return "Marker"; }
    int value = 0;
};

struct BundleFixture : ::testing::Test {
    LorqTest::EngineHost host;
    // Initialised from host, which therefore has to be declared first.
    fs::path dir = host.streamingDir() / "res";

    void SetUp() override {
        fs::create_directories(dir);
        // at() throws when "value" is missing; the final test depends on that to make an instance
        // fail.
        ComponentRegistry::Register<Marker>("Marker",
                                            [](Marker& m, const ComponentRegistry::Json& j) { m.value = j.at("value").get<int>(); });
    }
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        ComponentRegistry::Unregister("Marker");
    }

    std::string Write(const std::string& pFile, const BundleWriter& pWriter) {
        std::string path = (dir / pFile).string();
        pWriter.WriteFile(path);
        return path;
    }
    // 43 is the length of the leading header and must equal the offset the tests pass when they
    // open the file. The order matters too: "dot" is expected at index 1 of all assets, and
    // "thing" has to be last for the damaged data test.
    BundleWriter Sample() {
        BundleWriter w(43);
        w.Add("hello", AssetKind::Text, "hello text");
        w.Add("dot", AssetKind::Sprite, LorqTest::SolidPng(3, 2, 0xFF0000FF));
        w.Add("thing", AssetKind::Template,
              R"({"tag":"Fruit","components":[{"type":"Marker","value":7}],"children":[{"name":"kid","active":false}]})");
        return w;
    }
    // Runs frames until pOp completes; returns the number of frames it took.
    int Await(const AsyncOperation& pOp) {
        return host.FrameUntil([&] { return pOp.isDone(); });
    }
};

TEST_F(BundleFixture, OpensPastAnArbitraryHeaderAndLoadsEachKind) {
    std::string bytes = Sample().Bytes();
    // Overwrites all 43 leading bytes, starting 0xA5, 0xA4, 0xA7, so opening can succeed only if
    // nothing before the offset is interpreted.
    for (int i = 0; i < 43; ++i) bytes[i] = static_cast<char>(0xA5 ^ i); // the header is anything
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is opened below.
    std::ofstream(dir / "a.mn", std::ios::binary) << bytes;

    auto bundle = AssetBundle::LoadFromFile((dir / "a.mn").string(), 0, 43);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"hello", "dot", "thing"}));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello")->text(), "hello text");
    auto dot = bundle->LoadAsset<ImageAsset>("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->width(), 3);
    EXPECT_EQ(dot->height(), 2);
    EXPECT_EQ(dot->pixels()[0], 0xFF);
    EXPECT_EQ(dot->pixels()[1], 0x00);
    EXPECT_EQ(bundle->LoadAsset("dot"), dot); // kept: the same object
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);

    auto tmpl = bundle->LoadAsset<ObjectTemplate>("thing");
    ASSERT_TRUE(tmpl);
    auto go = tmpl->Instantiate();
    ASSERT_TRUE(go);
    // The template has no "name" of its own, so the object takes the name of the asset.
    EXPECT_EQ(go->name, "thing");
    EXPECT_EQ(go->tag, "Fruit");
    ASSERT_NE(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->GetComponent<Marker>()->value, 7);
    ASSERT_EQ(go->transform()->childCount(), 1);
    EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BundleFixture, AsyncOpenAndLoadCompleteInALaterFrame) {
    std::string path = Write("b.mn", Sample());
    auto open = AssetBundle::LoadFromFileAsync(path, 0, 43);
    bool called = false;
    // Attaching the handler after the call is early enough, because the operation cannot finish
    // before a later frame.
    open->completed = [&](AsyncOperation&) { called = true; };
    EXPECT_FALSE(open->isDone());
    EXPECT_GE(Await(*open), 1);
    EXPECT_TRUE(called);
    ASSERT_TRUE(open->assetBundle);

    // Both requests are under way together and overlap on "dot", which must still end up as one
    // shared object.
    auto one = open->assetBundle->LoadAssetAsync("dot");
    auto all = open->assetBundle->LoadAllAssetsAsync();
    EXPECT_FALSE(one->isDone());
    Await(*one);
    Await(*all);
    ASSERT_TRUE(one->asset);
    EXPECT_EQ(all->allAssets.size(), 3u);
    EXPECT_EQ(all->allAssets[1], one->asset); // one object per asset

    // An unknown name is not an endless wait: the request completes with a null asset.
    auto missing = open->assetBundle->LoadAssetAsync("nope");
    Await(*missing);
    EXPECT_EQ(missing->asset, nullptr);
}

TEST_F(BundleFixture, HandlesOutliveTheirBundle) {
    std::string path = Write("c.mn", Sample());
    auto bundle = AssetBundle::LoadFromFile(path, 0, 43);
    auto text = bundle->LoadAsset<TextAsset>("hello");
    std::weak_ptr<AssetBundle> weak = bundle;
    bundle->Unload(false);
    bundle.reset();
    // The test held the last reference, so nothing else may keep an unloaded bundle alive, not
    // even the text asset taken from it.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(text->text(), "hello text"); // still readable
    EXPECT_FALSE(text->destroyed());

    auto again = AssetBundle::LoadFromFile(path, 0, 43); // closed, so it opens again
    ASSERT_TRUE(again);
    auto image = again->LoadAsset<ImageAsset>("dot");
    auto pending = again->LoadAssetAsync("hello");
    // Unlike the earlier Unload(false), true also destroys assets already handed out. The image
    // handle stays valid as a pointer, but it reports itself destroyed and its pixels are gone.
    again->Unload(true);
    EXPECT_TRUE(image->destroyed());
    EXPECT_TRUE(image->pixels().empty());
    Await(*pending);
    EXPECT_EQ(pending->asset, nullptr); // the bundle went away under the load
}

TEST_F(BundleFixture, OneFileOpensOnceAndUnusedAssetsAreSwept) {
    std::string path = Write("d.mn", Sample());
    auto bundle = AssetBundle::LoadFromFile(path, 0, 43);
    EXPECT_EQ(AssetBundle::LoadFromFile(path, 0, 43), nullptr);
    EXPECT_TRUE(host.LogContains("already open"));

    auto held = bundle->LoadAsset("hello");
    // The returned handle ends with this statement, which leaves "dot" without an outside owner
    // while "hello" is still held. The sweep therefore counts exactly one, and "thing" was never
    // loaded.
    std::weak_ptr<Asset> dropped = bundle->LoadAsset("dot");
    EXPECT_EQ(AssetBundle::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(bundle->LoadAsset("hello"), held);
}

// Corrupt files: every bound is checked, the error names the file, nothing is loaded.
TEST_F(BundleFixture, CorruptBundlesAreRefusedWithAClearError) {
    const std::string good = Sample().Bytes();
    // Each damage function edits a copy of a good file, and message is the fragment its error must
    // contain.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    // The bundle proper starts after the 43 leading bytes, and its table follows 32 bytes later.
    // In between, the count sits at bytes 8 to 11 and the table size starts at byte 12.
    const std::size_t head = 43, table = 43 + 32;
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, "too short"},
        {"header only", [&](std::string& b) { b.resize(head + 10); }, "too short"},
        {"bad magic", [&](std::string& b) { b[head] = 'X'; }, "bad magic"},
        {"table byte flipped", [&](std::string& b) { b[table + 3] ^= 0x40; }, "checksum mismatch"},
        {"table size too large",
         [&](std::string& b) {
             b[head + 12] = '\x7f';
             b[head + 13] = '\x7f';
         },
         "table size"},
        {"truncated data", [&](std::string& b) { b.resize(b.size() - 5); }, "beyond the end"},
        {"huge count", [&](std::string& b) { b[head + 11] = '\x7f'; }, "asset count"},
        // Within the count limit and the table checksum still right, but far more entries than the table holds.
        {"count beyond the table",
         [&](std::string& b) {
             // The count is stored low byte first, so 0, 0, 0x10, 0 means 16 times 65536, the
             // 1048576 in the message.
             b[head + 8] = 0;
             b[head + 9] = 0;
             b[head + 10] = 0x10;
             b[head + 11] = 0;
         },
         "asset count 1048576 does not fit a table of"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        std::ofstream(dir / "bad.mn", std::ios::binary | std::ios::trunc) << bytes;
        // Empties the log so that a message left by an earlier case cannot satisfy this one.
        host.ClearLog();
        EXPECT_EQ(AssetBundle::LoadFromFile((dir / "bad.mn").string(), 0, 43), nullptr) << c.what;
        EXPECT_TRUE(host.LogContains(c.message)) << c.what;
        EXPECT_TRUE(host.LogContains("bad.mn")) << c.what;

        // The same file through the other way in: the operation must still complete, with a null
        // bundle.
        auto op = AssetBundle::LoadFromFileAsync((dir / "bad.mn").string(), 0, 43);
        Await(*op);
        EXPECT_EQ(op->assetBundle, nullptr) << c.what;
    }
    // A refused file must not stay registered as open.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    // Damaged asset data behind an intact table fails that asset's checksum only.
    std::string bytes = good;
    bytes[bytes.size() - 3] ^= 1; // inside the template JSON, the last asset
    std::ofstream(dir / "data.mn", std::ios::binary | std::ios::trunc) << bytes;
    auto bundle = AssetBundle::LoadFromFile((dir / "data.mn").string(), 0, 43);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("thing"), nullptr);
    EXPECT_TRUE(host.LogContains("\"thing\" fails its checksum"));
    EXPECT_TRUE(bundle->LoadAsset("hello"));
}

TEST_F(BundleFixture, BadTemplatesAndImagesNameTheAsset) {
    struct Case {
        const char* name;
        AssetKind kind;
        std::string bytes;
        const char* message;
    };
    // Each entry fails in its own way, such as an unknown type, an unclosed brace or a string
    // where a scale belongs. The explicit length 23 of "oddwav" keeps its zero bytes: 12 for the
    // RIFF head, 8 for the chunk head and 3 of data.
    const Case cases[] = {
        {"t1", AssetKind::Template, R"({"components":[{"type":"Nope"}]})",
         "object template \"t1\": root.components[0]: unknown component type \"Nope\""},
        {"t2", AssetKind::Template, R"({"children": 3)", "object template \"t2\": malformed JSON"},
        {"t3", AssetKind::Template, R"({"scale": "big"})", "object template \"t3\": root.scale"},
        {"t4", AssetKind::Template, R"({"components":[{"value":1}]})", "missing component \"type\""},
        {"img", AssetKind::Sprite, "not a png", "image \"img\" does not decode"},
        {"wav", AssetKind::AudioClip, "RIFF\x04\0\0\0WAVE", "audio clip \"wav\" does not decode"},
        // An odd-sized last chunk without its pad byte ends the walk, no read past the end.
        {"oddwav", AssetKind::AudioClip, std::string("RIFF\x0f\0\0\0WAVELIST\x03\0\0\0abc", 23),
         "audio clip \"oddwav\" does not decode: no data chunk"},
    };
    // All the bad assets share one bundle that opens normally, since contents are decoded only
    // when an asset is loaded. One failure must not affect the next.
    BundleWriter w(43);
    for (const Case& c : cases) w.Add(c.name, c.kind, c.bytes);
    auto bundle = AssetBundle::LoadFromFile(Write("e.mn", w), 0, 43);
    ASSERT_TRUE(bundle);
    for (const Case& c : cases) {
        host.ClearLog();
        EXPECT_EQ(bundle->LoadAsset(c.name), nullptr) << c.name;
        EXPECT_TRUE(host.LogContains(c.message)) << c.name << ": " << (host.errors.empty() ? "" : host.errors[0]);
    }

    // A factory that rejects its fields fails the instance, naming the template; nothing is left.
    BundleWriter w2(43);
    // This template loads, because "Marker" is a known type; the missing "value" shows up only
    // when Instantiate runs the factory.
    w2.Add("t5", AssetKind::Template, R"({"name":"Five","components":[{"type":"Marker"}]})");
    auto b2 = AssetBundle::LoadFromFile(Write("f.mn", w2), 0, 43);
    auto tmpl = b2->LoadAsset<ObjectTemplate>("t5");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->Instantiate(), nullptr);
    EXPECT_TRUE(host.LogContains("object template \"t5\": component \"Marker\""));
    // Lets a frame pass before the search, so that removal put off to the end of a frame has
    // happened as well.
    host.Frame();
    EXPECT_EQ(GameObject::Find("Five"), nullptr);
}

} // namespace
