/*
 * Feeds damaged and extreme text to the parsers that read version files, event batches, server
 * answers, language tables and server time. One helper makes the inputs from a valid sample: fixed
 * awkward shapes, the sample itself and random edits of it. The checks ask for no particular
 * result on most inputs, only that what a parser accepts or refuses obeys its rules.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/kit/ServerTime.h"
#include "framework/persistence/MixTool.h"
#include "framework/resources/LanguageManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/statistics/ServerEventData.h"
#include "framework/statistics/ServerReporter.h"
#include "framework/update/VersionFile.h"
#include "support/TestHost.h"

using namespace Lorq;
using Lorq::Kit::ServerTime;
using Lorq::Module::Statistic::ServerEventData;
using Lorq::Module::Statistic::ServerReporter;

namespace {

// Hostile shapes plus seeded mutations (flips, cuts, repeats) of one valid sample.
std::vector<std::string> Inputs(const std::string& pValid) {
    std::vector<std::string> in = {
        "",
        std::string(1, '\0'),
        std::string(100000, '|'),
        std::string(100000, '='),
        std::string(100000, ';'),
        std::string(5000, '['),
        std::string(5000, '{'),
        "\xff\xfe\xfd",
        std::string("a\0b=1|2|3", 9),
        "99999999999999999999999999",
        "-1",
        "=",
        "|||",
        pValid,
    };
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string s = pValid;
        const int edits = 1 + static_cast<int>(random() % 4);
        // A cut at position 0 empties the string, and the modulo below would then divide by zero.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const std::size_t at = random() % s.size();
            switch (random() % 4) {
                case 0: s[at] = static_cast<char>(random() % 256); break;
                case 1: s.resize(at); break;
                // Repeats up to 15 characters in place; substr() stops at the end of the string by
                // itself.
                case 2: s.insert(at, s.substr(at, random() % 16)); break;
                case 3: s.erase(at, 1); break;
            }
        }
        in.push_back(s);
    }
    return in;
}

} // namespace

// Every parser of outside input takes any bytes: it neither crashes nor half-reads, and gives a
// defined result. The sanitizer build runs this too.
TEST(BadInput, ParsersOfOutsideInputTakeAnyBytes) {
    LorqTest::TestHost host;
    // The sample is encoded before it is edited, so the edits damage the encoded form and not the
    // plain lines.
    const std::string ab = LoadHelper::PathToAbName("ui/x");
    const std::string version = MixTool::EncodeBaseStr(ab + "|0123456789abcdef0123456789abcdef|120\n" + LoadHelper::PathToAbName("ui/y") +
                                                       "|ff|7\n");
    for (const std::string& input : Inputs(version)) {
        VersionFile::VersionMap entries;
        VersionFile::ParseBytes(input, entries);
        for (const auto& [name, data] : entries) {
            EXPECT_TRUE(LoadHelper::IsBundleFileName(name + ".mn")) << "only catalogue names reach a path";
            EXPECT_GE(data.size, 0);
        }
    }

    ServerEventData valid = ServerEventData::Create();
    valid.events.emplace_back();
    for (const std::string& input : Inputs(valid.ToString())) {
        ServerEventData out;
        std::string error;
        if (!ServerReporter::ParseBatchFile(input, out, error)) {
            // A refusal must come with a reason.
            EXPECT_FALSE(error.empty());
        }
    }

    for (const std::string& input : Inputs(R"({"errorCode":0,"msg":"ok"})")) {
        int code = -1;
        if (!ServerReporter::ParseAnswer(input, code)) {
            EXPECT_EQ(code, -1) << "a refusal leaves the code alone";
        }
    }

    LanguageManager lang;
    for (const std::string& input : Inputs("hello=你好;world = 世界;")) {
        // The same manager takes one input after another, so the two numbers agree only if each
        // text replaces the entries of the one before.
        const int taken = lang.ParseLangText(std::string_view(input));
        EXPECT_EQ(taken, lang.count());
    }

    for (const std::string& input : Inputs("QZOutputJson=1700000000123;")) {
        // Starting at -1 also catches a parser that reports success without writing a value.
        std::int64_t seconds = -1;
        if (ServerTime::ParseAnswer(input, seconds)) {
            EXPECT_GE(seconds, 0);
        }
    }
    host.ClearLog();
}
