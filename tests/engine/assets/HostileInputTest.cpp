// Inputs found by fuzzing the asset readers under ASan and UBSan, each as the bundle reader hands
// it on. Every one once crashed, leaked, asked for gigabytes or converted with undefined
// behaviour; each must now be refused with an error naming the asset, and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/crypto/Digest.h"
#include "engine/render/ImageCodec.h"
#include "support/EngineHost.h"
#include "support/TestPng.h"

namespace {

using namespace Eng;

// Turns pairs of hex digits into bytes, "ff" becoming the one byte 0xFF. The loop tests both
// characters of a pair, so it stops at the terminator and drops an odd last digit.
std::string Hex(const char* pHex) {
    std::string out;
    for (const char* p = pHex; p[0] && p[1]; p += 2) out += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    return out;
}

// Puts pDepth empty arrays inside one another between the two texts: depth 2 gives pBefore, then
// [[]], then pAfter. The caller's own brackets add to the depth a parser sees.
std::string Nested(const std::string& pBefore, int pDepth, const std::string& pAfter) {
    return pBefore + std::string(pDepth, '[') + std::string(pDepth, ']') + pAfter;
}

TEST(HostileInput, ImagesOutsideTheCatalogueFormatsOrWithImpossibleSizesAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // Builds just the start of a PNG with the given sides and no pixel data, so a refusal has to
    // come from the header. Each side is written highest byte first: 9000 is 0x2328 and becomes 00
    // 00 23 28.
    auto png = [](std::uint32_t w, std::uint32_t h) {
        std::string b = Hex("89504e470d0a1a0a0000000d49484452");
        for (std::uint32_t v : {w, h})
            for (int i = 3; i >= 0; --i) b += static_cast<char>(v >> (8 * i));
        return b + Hex("080600000000000000");
    };
    const Case cases[] = {
        {"SVG without a size (leaked in SDL_image)", "<svg>", "not a PNG, JPEG or TGA image"},
        {"19-byte XCF claiming 3.2e9 x 1.7e9", Hex("67696d702078636620c08271b4681c1a16a31a"), "not a PNG, JPEG or TGA image"},
        {"22-byte XCF of 1 x 436 million", Hex("67696d7020786366200a00000000000000011a0a00ff"), "not a PNG, JPEG or TGA image"},
        {"XCF of zero width", Hex("67696d7020786366202500000b000000000017"), "not a PNG, JPEG or TGA image"},
        {"54-byte BMP header asking for 30000 x 30000",
         Hex("424d360000000000000036000000280000003075000030750000010020000000000000000000130b0000130b00000000000000000000"),
         "not a PNG, JPEG or TGA image"},
        {"PNG of zero width", png(0, 16), "a side is zero"},
        {"PNG of 9000 rows", png(16, 9000), "more than 8192 a side"},
        {"TGA header of 30000 x 30000, no pixels", Hex("000002000000000000000000307530752000"), "not a PNG, JPEG or TGA image"},
        {"JPEG without a frame header", Hex("ffd8ffe000104a464946000101000001000100000000"), "header cannot be read"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so the empty rgba checked at the end shows that this very refusal
        // left no pixels behind.
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), image, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
}

// The counterpart of the refusals above. A TGA file does not open with a signature as PNG and JPEG
// do, so a stricter format check could easily shut out real ones; this one must still decode.
TEST(HostileInput, TgaStaysDecodable) {
    // 2 x 1 uncompressed true-colour, 24 bits, rows from the top: blue-green-red bytes.
    const std::string tga = Hex(
        "000002"
        "0000000000"
        "00000000"
        "0200"
        "0100"
        "18"
        "20"
        "0000ff"
        "00ff00");
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(tga.data()), tga.size(), image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    // The decoded image has four bytes a pixel in red-green-blue order, so the file's 00 00 ff
    // puts its red at index 0. The second pixel starts at index 4, which makes index 5 its green.
    EXPECT_EQ(image.rgba[0], 0xFF); // red first
    EXPECT_EQ(image.rgba[5], 0xFF); // then green
}

// Gives each test an engine of its own and a folder to write bundles into. The host must be
// declared before dir, because members are initialised in order and dir asks the host for its
// path.
struct HostileBundle : ::testing::Test {
    LorqTest::EngineHost host;
    std::filesystem::path dir = host.streamingDir();

    // Writes the bundle to disk and opens it the way a game would, returning null if the bundle as
    // a whole is refused. The 43 has to match the number each test gives its BundleWriter.
    std::shared_ptr<AssetBundle> Open(const std::string& pFile, const BundleWriter& pWriter) {
        const std::string path = (dir / pFile).string();
        pWriter.WriteFile(path);
        return AssetBundle::LoadFromFile(path, 0, 43);
    }
    // Runs before the fixture's members are destroyed, so the bundles are unloaded while the
    // engine host still exists.
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }
};

TEST_F(HostileBundle, AudioThatOnlyLooksLikeAFormatIsRefusedAndLeaksNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Strings with zero bytes inside need an explicit length, or they would end at the first zero.
    // Both longer Ogg cases have 6 + 20 = 26 bytes before the segment count of 1: "oggbody" then
    // claims a segment of 0x7f = 127 bytes and stops, while "oggnone" claims 4 and has them in
    // "abcd", so it gets as far as the codec check.
    const Case cases[] = {
        {"ogg", "OggS", "Ogg page header cut short"}, // passed the check, then leaked SDL_mixer's read stream
        {"oggbody", std::string("OggS\0\2", 6) + std::string(20, '\0') + "\x01\x7f", "Ogg page size beyond the end"},
        {"oggnone", std::string("OggS\0\2", 6) + std::string(20, '\0') + std::string("\x01\x04", 2) + "abcd", "no Vorbis or Opus header"},
        {"id3", std::string("ID3\x04\0\0\0\0\x7f\x7f", 10), "ID3 tag size beyond the end"},
        {"mp3", "\xff\xfb\x90\x64" + std::string(40, '\0'), "frame size beyond the end"},
        {"mp3bad", "\xff\xfb\xf0\x64" + std::string(400, '\0'), "bad MPEG audio frame header"},
    };
    BundleWriter w(43);
    for (const Case& c : cases) w.Add(c.name, AssetKind::AudioClip, c.bytes);
    // A bad clip does not keep the bundle from opening; it is refused later, when LoadAsset asks
    // for it by name.
    auto bundle = Open("audio.mn", w);
    ASSERT_TRUE(bundle);
    for (const Case& c : cases) {
        // Cleared before each load, so the message looked for must come from this clip and not
        // from an earlier one.
        host.ClearLog();
        EXPECT_EQ(bundle->LoadAsset(c.name), nullptr) << c.name;
        EXPECT_TRUE(host.LogContains(c.message)) << c.name << ": " << (host.errors.empty() ? "" : host.errors[0]);
    }
    // Straight into the mixer: the stream is closed whether or not the data decodes (ASan checks).
    const std::string ogg = "OggS";
    EXPECT_EQ(AudioClip::Decode("ogg", std::span(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size())), nullptr);
}

// Two ways a document can be well-formed JSON and still be refused: nesting far too deep, and
// numbers out of range. 1e39 is above the largest float, about 3.4e38, and 3000000000 is above the
// largest 32-bit int, 2147483647.
TEST_F(HostileBundle, DeepDocumentsAreRefusedInsteadOfOverflowingTheStack) {
    BundleWriter w(43);
    // The text before the arrays opens an object, the roots array and the root object, so 9000
    // arrays inside them make the 9003 levels named in the error.
    w.Add("deep", AssetKind::Scene, Nested(R"({"roots":[{"name":"Deep","note":)", 9000, "}]}"));
    w.Add("deepdata", AssetKind::Template, Nested(R"({"components":[{"type":"Note","data":)", 9000, "}]}"));
    w.Add("fine", AssetKind::Scene, Nested(R"({"roots":[{"name":"Fine","note":)", 50, "}]}"));
    auto bundle = Open("deep.mn", w);
    ASSERT_TRUE(bundle);

    EXPECT_EQ(SceneManager::LoadScene("deep", LoadSceneMode::Additive), nullptr);
    EXPECT_TRUE(host.LogContains("scene \"deep\": nested 9003 levels deep"));
    EXPECT_EQ(SceneManager::GetSceneByName("deep"), nullptr) << "a scene that did not build is not loaded";
    EXPECT_EQ(bundle->LoadAsset("deepdata"), nullptr);
    EXPECT_TRUE(host.LogContains("object template \"deepdata\": nested"));
    // Numbers a member cannot hold: converting them was undefined behaviour.
    for (const char* bad : {R"({"position":[1e39,0]})", R"({"layer":3000000000})"})
        EXPECT_THROW(ObjectTemplate::Parse("numbers", bad, false), AssetError) << bad;
    // 50 arrays plus the same three outer levels make 53, which must stay within the limit.
    Scene* fine = SceneManager::LoadScene("fine", LoadSceneMode::Additive);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->rootCount(), 1);
}

// Builds b0 -> b1 -> ... -> b30000, where each bundle depends on the next and the last on nothing.
// The result leaves out b0 itself, so it holds exactly kLinks names.
TEST(HostileInput, ALongDependencyChainIsWalkedWithoutRecursion) {
    constexpr int kLinks = 30000; // 100,000 crashed the release game at start
    std::string text = R"({"bundles":{)";
    for (int i = 0; i < kLinks; ++i) text += "\"b" + std::to_string(i) + "\":[\"b" + std::to_string(i + 1) + "\"],";
    text += "\"b" + std::to_string(kLinks) + "\":[]}}";
    auto manifest = AssetBundleManifest::Parse("chain", text);
    ASSERT_TRUE(manifest);
    const auto all = manifest->GetAllDependencies("b0");
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kLinks));
    EXPECT_EQ(all.front(), "b" + std::to_string(kLinks)); // deepest first
    EXPECT_EQ(all.back(), "b1");

    // The text ends in "[]}}": cutting those four characters removes the last bundle's empty list,
    // and a list naming b0 takes its place, closing the ring.
    const std::string cycle = text.substr(0, text.size() - 4) + "[\"b0\"]}}"; // the last link points back
    try {
        AssetBundleManifest::Parse("ring", cycle);
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const AssetError& e) {
        // Only the start of the message is compared, since the ring runs through some 30,000
        // names.
        EXPECT_NE(std::string(e.what()).find("dependency cycle b0 -> b1 -> "), std::string::npos);
    }
}

// 25,000 entries over one 100 kB range in a 1 MB file kept 2.5 GB once all were loaded.
TEST_F(HostileBundle, EntriesSharingDataAreRefused) {
    BundleWriter w(43);
    w.Add("a", AssetKind::Text, std::string(100, 'a'));
    w.Add("b", AssetKind::Text, std::string(100, 'b'));
    std::string bytes = w.Bytes();
    // Point b's entry at a's bytes and re-sign the table, as a crafted file would.
    const std::size_t table = 43 + BundleFormat::kHeadSize;
    // The entry for "a" takes 1 + 2 + 1 + 8 + 8 + 16 = 36 bytes, and the offset of "b" begins 4
    // bytes into its own entry, 40 bytes past the start of the table. The sums hold for one-letter
    // names only.
    const std::size_t bOffset = table + (1 + 2 + 1 + 8 + 8 + 16) + 1 + 2 + 1;
    // The data of "a" starts at offset 0, so eight zero bytes point "b" there whatever the byte
    // order. Its size stays 100, and both entries now cover the same range.
    for (int i = 0; i < 8; ++i) bytes[bOffset + i] = 0;
    // What follows the head is the table and then the data, two texts of 100 bytes, so taking off
    // 200 leaves the table's size.
    const std::size_t tableSize = bytes.size() - table - 200;
    auto md5 = Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data() + table), tableSize));
    // The table's digest lies 16 bytes into the head. It is replaced to match the edited table, so
    // that the refusal comes from the shared range and not from a digest that no longer fits.
    std::copy(md5.begin(), md5.end(), bytes.begin() + 43 + 16);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before it is opened below.
    std::ofstream(dir / "shared.mn", std::ios::binary) << bytes;
    EXPECT_EQ(AssetBundle::LoadFromFile((dir / "shared.mn").string(), 0, 43), nullptr);
    EXPECT_TRUE(host.LogContains("assets \"a\" and \"b\" share data"));
}

} // namespace
