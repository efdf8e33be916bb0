#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/persistence/MixTool.h"
#include "framework/resources/LoadHelper.h"
#include "framework/update/VersionFile.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// What a parse keeps, as "name|md5|size" lines in map order.
std::vector<std::string> Lines(const VersionFile::VersionMap& pEntries) {
    std::vector<std::string> out;
    for (const auto& [name, data] : pEntries) out.push_back(name + "|" + data.md5Value + "|" + std::to_string(data.size));
    return out;
}

} // namespace

TEST(VersionFileMd5, AnMd5FieldIs32HexDigitsOrTheLineIsMalformed) {
    LorqTest::TestHost host;
    const std::string hex = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string md5;
        bool kept;
    };
    const std::vector<Case> cases = {
        {hex, true},
        {"0123456789ABCDEF0123456789ABCDEF", true},
        {hex.substr(1), false},              // 31 digits
        {hex + "0", false},                  // 33
        {"g" + hex.substr(1), false},        // not hexadecimal
        {"\xc3\xa9" + hex.substr(2), false}, // 32 bytes, not ASCII
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.md5);
        const std::string bad = LoadHelper::PathToAbName("m/bad"), next = LoadHelper::PathToAbName("m/next");
        VersionFile::VersionMap entries;
        const int skipped = VersionFile::ParseLines(bad + "|" + c.md5 + "|5\n" + next + "|" + hex + "|6\n", entries);
        EXPECT_EQ(skipped, c.kept ? 0 : 1);
        EXPECT_EQ(entries.ContainsKey(bad), c.kept);
        EXPECT_TRUE(entries.ContainsKey(next)) << "a bad line costs only itself";
    }
    EXPECT_EQ(host.CountLines("line skipped (MD5 is not 32 hexadecimal digits)"), 5);
}

// The fuzzed file whose MD5 field was not ASCII: that line is malformed, and what is kept writes
// back to a file that reads again to the same entries.
TEST(VersionFileMd5, WhatAFileKeepsWritesBackAndReadsAgain) {
    LorqTest::TestHost host;
    const std::string fuzzed = LorqTest::ReadFile(LorqTest::Fixture("version/roundtrip-non-ascii-md5.mn"));
    ASSERT_FALSE(fuzzed.empty());
    VersionFile::VersionMap entries;
    EXPECT_EQ(VersionFile::ParseBytes(fuzzed, entries), 1);
    EXPECT_EQ(host.CountLines("line skipped (MD5 is not 32 hexadecimal digits)"), 1);
    VersionFile::VersionMap back;
    EXPECT_EQ(VersionFile::ParseBytes(VersionFile::Format(entries), back), 0);
    EXPECT_EQ(Lines(back), Lines(entries));
}
