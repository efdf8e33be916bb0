/*
 * Checks the rewriting of exponent notation as plain decimals and the raising of a text's first
 * letter. Text that can't be rewritten must come back unchanged with an error in the log, while an
 * empty title raises.
 */
#include "framework/util/StringUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "framework/base/TvGameException.h"

namespace Lorq {
namespace {

TEST(StringUtilTest, ChangeEToFWritesPlainDecimals) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Results stop at 28 decimals: 1.5E-28 rounds up to a final 2, and 4E-29 rounds to zero but
    // keeps all its places. Digits of the input survive, so 1.50E1 is 15.0.
    for (Case c : {Case{"1.5E3", "1500"}, Case{"1E-3", "0.001"}, Case{"1e-3", "0.001"}, Case{"-2.5e+2", "-250"}, Case{"1.50E1", "15.0"},
                   Case{"123", "123"}, Case{"", ""}, Case{"12.5", "12.5"}, Case{"0E5", "0"}, Case{"7.25E-1", "0.725"},
                   Case{"1E28", "10000000000000000000000000000"}, Case{"1E-28", "0.0000000000000000000000000001"},
                   Case{"1.5E-28", "0.0000000000000000000000000002"}, Case{"4E-29", "0.0000000000000000000000000000"},
                   Case{"-1E-40", "0.0000000000000000000000000000"}})
        EXPECT_EQ(StringUtil::ChangeEToF(c.in), c.out) << c.in;
}

TEST(StringUtilTest, ChangeEToFRefusesHostileOrBrokenText) {
    int errors = 0;
    // Each comparison adds 0 or 1, so the total of 8 means one error for each refused text.
    Eng::Log::SetSink([&](Eng::LogLevel pLevel, std::string_view) { errors += pLevel == Eng::LogLevel::Error; });
    // An exponent this large would otherwise build a string of a billion zeros.
    for (const char* in : {"1E1000000000", "1E29", "9E99999999999999999999", "E5", "1.2.3E4", "1E", "1Ex", "abcE"})
        EXPECT_EQ(StringUtil::ChangeEToF(in), in) << in;
    Eng::Log::SetSink(nullptr);
    EXPECT_EQ(errors, 8);
}

TEST(StringUtilTest, ToTitleCase) {
    EXPECT_EQ(StringUtil::ToTitleCase("hello world"), "Hello world");
    EXPECT_EQ(StringUtil::ToTitleCase("x"), "X");
    EXPECT_EQ(StringUtil::ToTitleCase("Already"), "Already");
    EXPECT_EQ(StringUtil::ToTitleCase("1st"), "1st");
    try {
        StringUtil::ToTitleCase("");
        // Reached only if the call returns. The try block is there because the message is compared
        // too.
        ADD_FAILURE() << "no exception";
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "ZK_ToTitleCase: the text is empty.");
    }
}

} // namespace
} // namespace Lorq
