/*
 * Checks the order in which EnumUtil visits an enum's members. The test brings its own enum and
 * member table, and the forward, backward and by-name walks must all follow one order that is not
 * the table's.
 */
#include "framework/util/EnumUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lorq {

enum class Shade : int { Dark = 2, Light = -1, Mid = 0 };

template <>
struct EnumMembers<Shade> {
    // Listed as 2, -1, 0, which is neither signed nor unsigned order, so a walk that merely
    // followed the table would fail.
    static constexpr std::array<std::pair<Shade, std::string_view>, 3> kAll{
        {{Shade::Dark, "Dark"}, {Shade::Light, "Light"}, {Shade::Mid, "Mid"}}};
};

namespace {

TEST(EnumUtilTest, WalksInUnsignedValueOrder) {
    // -1 is the largest unsigned value, so Light comes last.
    std::vector<Shade> forward, back;
    std::vector<std::string> keys;
    EnumUtil<Shade>::ForEach([&](Shade s) { forward.push_back(s); });
    EnumUtil<Shade>::ForEachBack([&](Shade s) { back.push_back(s); });
    EnumUtil<Shade>::ForEachKey([&](const std::string& k) { keys.push_back(k); });
    EXPECT_EQ(forward, (std::vector<Shade>{Shade::Mid, Shade::Dark, Shade::Light}));
    EXPECT_EQ(back, (std::vector<Shade>{Shade::Light, Shade::Dark, Shade::Mid}));
    EXPECT_EQ(keys, (std::vector<std::string>{"Mid", "Dark", "Light"}));
}

} // namespace
} // namespace Lorq
