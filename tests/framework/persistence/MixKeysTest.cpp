/*
 * Checks how MixKeys takes its values from a JSON file and falls back to its defaults. The tests
 * that load write a file, call Load and look at Current, at the log lines caught by the fixture or
 * at what MixTool makes of the new keys. The current keys are shared by the process, so TearDown
 * restores the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "framework/persistence/MixKeys.h"
#include "framework/persistence/MixTool.h"

namespace {

using Lorq::MixKeys;

class MixKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFile = std::filesystem::temp_directory_path() / ("lorq-keys-" + std::to_string(::getpid()) + ".json");
        // The sink holds this, so TearDown must take it out before the fixture is destroyed.
        Eng::Log::SetSink([this](Eng::LogLevel, std::string_view line) { mLines.emplace_back(line); });
    }
    void TearDown() override {
        Eng::Log::ResetSink();
        std::filesystem::remove(mFile);
        MixKeys::ResetToDefaults();
    }
    void Write(const std::string& pText) { std::ofstream(mFile) << pText; }

    std::filesystem::path mFile;
    std::vector<std::string> mLines;
};

TEST_F(MixKeysTest, DefaultsHaveTheRequiredForms) {
    Lorq::MixKeyValues d = MixKeys::Defaults();
    EXPECT_TRUE((d.aesFillChar >= 'a' && d.aesFillChar <= 'z') || (d.aesFillChar >= 'A' && d.aesFillChar <= 'Z'));
    ASSERT_EQ(d.defaultPassword.size(), 7u);
    for (char c : d.defaultPassword) EXPECT_TRUE(c >= 'a' && c <= 'z');
    ASSERT_EQ(d.base64MixKey.size(), 13u);
    // The cast matters because isalnum is undefined for a negative char.
    for (char c : d.base64MixKey) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    EXPECT_EQ(d.saveFileKey.size(), 9u);
}

TEST_F(MixKeysTest, FileOverridesDefaultsAndDrivesTheScramblers) {
    Write(R"({"aesFillChar": "Q", "base64MixKey": "abc123", "saveFileKey": "nine_char"})");
    EXPECT_TRUE(MixKeys::Load(mFile));
    EXPECT_EQ(MixKeys::Current().saveFileKey, "nine_char");
    EXPECT_EQ(MixKeys::Current().defaultPassword, MixKeys::Defaults().defaultPassword);
    EXPECT_EQ(Lorq::MixTool::FmtPassword(""), std::string(32, 'Q'));
    std::string expected;
    std::string_view key = "abc123";
    // Each character is XORed with the key character at the same place, so 't' (0x74) and 'a'
    // (0x61) give 0x15.
    for (std::size_t i = 0; i < 4; ++i) expected += static_cast<char>("text"[i] ^ key[i]);
    EXPECT_EQ(Lorq::MixTool::EncodeBaseStr("text"), expected);
}

TEST_F(MixKeysTest, InvalidMembersKeepDefaultsAndAreLoggedWithoutTheirValue) {
    Write(R"({"base64MixKey": "", "aesFillChar": "7", "saveFileKey": "ok_key_99", "defaultPassword": "p\u00e4ss"})");
    // One bad member makes Load return false, yet the valid saveFileKey is still taken. The three
    // bad ones log a line each.
    EXPECT_FALSE(MixKeys::Load(mFile));
    Lorq::MixKeyValues v = MixKeys::Current();
    EXPECT_EQ(v.base64MixKey, MixKeys::Defaults().base64MixKey);
    EXPECT_EQ(v.aesFillChar, MixKeys::Defaults().aesFillChar);
    EXPECT_EQ(v.defaultPassword, MixKeys::Defaults().defaultPassword);
    EXPECT_EQ(v.saveFileKey, "ok_key_99");
    ASSERT_EQ(mLines.size(), 3u);
    for (const std::string& line : mLines) EXPECT_EQ(line.find("ok_key_99"), std::string::npos);

    mLines.clear();
    Write("{not json");
    EXPECT_FALSE(MixKeys::Load(mFile));
    // A failed parse also drops the key taken by the load before, so values from an earlier file
    // do not carry over.
    EXPECT_EQ(MixKeys::Current().saveFileKey, MixKeys::Defaults().saveFileKey);
    EXPECT_EQ(mLines.size(), 1u);

    std::filesystem::remove(mFile);
    EXPECT_TRUE(MixKeys::Load(mFile)); // no file: defaults, no complaint
}

} // namespace
