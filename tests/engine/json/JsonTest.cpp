/*
 * Checks the mapping between JSON text and C++ structs, maps and lists. The field macros tie a
 * struct's members to JSON names, ToText writes them, and FromText fills an object that already
 * exists. Reading is lenient about which members are present but strict about their kinds and
 * number ranges, and refusals arrive as JsonError. Parsing also limits the nesting depth.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace JsonTestTypes {

struct Item {
    std::string id;
    int count = 0;
};
ENG_JSON_FIELDS(Item, id, count)

// Members declared in an order that is not alphabetical, to show order is kept.
struct Save {
    int zeta = 1;
    std::string alpha = "a";
    float mid = 0.5f;
    std::vector<Item> items;
    std::map<std::string, int> flags;
};
// This list follows the declaration order, and the expected texts depend on it.
ENG_JSON_FIELDS(Save, zeta, alpha, mid, items, flags)

struct VipSave : Save {
    int level = 3;
};
// The base struct's members are written first, then level.
ENG_JSON_FIELDS_DERIVED(VipSave, Save, level)

struct Numbers {
    std::int64_t big = 0;
    unsigned int count = 0;
    int small = 0;
    float ratio = 0;
    std::vector<float> list;
    std::map<std::string, int> byName;
};
ENG_JSON_FIELDS(Numbers, big, count, small, ratio, list, byName)

} // namespace JsonTestTypes

namespace {

using namespace JsonTestTypes;

TEST(Json, WritesMembersInDeclarationOrder) {
    Save s;
    s.items = {{"x", 2}};
    s.flags = {{"b", 1}};
    EXPECT_EQ(Eng::Json::ToText(s), R"({"zeta":1,"alpha":"a","mid":0.5,"items":[{"id":"x","count":2}],"flags":{"b":1}})");
    VipSave v;
    // Empty containers are written as [] and {}, not left out.
    EXPECT_EQ(Eng::Json::ToText(v), R"({"zeta":1,"alpha":"a","mid":0.5,"items":[],"flags":{},"level":3})");
}

TEST(Json, ReadingToleratesMissingNullAndUnknownMembers) {
    Save s;
    // FromText changes just the members it finds a value for, so the defaults set by the struct
    // survive.
    Eng::Json::FromText(R"({"alpha":"b","unknown":{"deep":[1]},"zeta":null,"items":[{"id":"y","extra":true}]})", s);
    EXPECT_EQ(s.alpha, "b");
    EXPECT_EQ(s.zeta, 1); // null and missing keep the value
    EXPECT_EQ(s.mid, 0.5f);
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].id, "y");
    EXPECT_EQ(s.items[0].count, 0);

    VipSave v;
    // The order of names in the text does not matter, and a base member may follow a derived one.
    Eng::Json::FromText(R"({"level":9,"zeta":4})", v);
    EXPECT_EQ(v.level, 9);
    EXPECT_EQ(v.zeta, 4);
}

TEST(Json, WrongKindsAndMalformedTextAreErrorsNamingTheMember) {
    struct Case {
        const char* text;
        const char* mention;
    };
    // Each text is paired with a word the error message must contain. For a fault inside a list
    // the name of the outer member is enough; the last text lacks its closing brace.
    const Case cases[] = {
        {R"({"zeta":"seven"})", "zeta"}, {R"({"items":[{"count":"x"}]})", "items"}, {R"({"items":[5]})", "items"}, {R"([1,2])", "object"},
        {R"({"zeta":1)", "malformed"},
    };
    for (const Case& c : cases) {
        Save s;
        try {
            Eng::Json::FromText(c.text, s);
            // Reached when nothing was thrown; without it, accepted text would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Eng::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

// Numbers that do not fit their member were converted with undefined behaviour or truncated.
TEST(Json, NumbersThatDoNotFitTheirMemberAreErrorsNotConversions) {
    // Several values sit just past a limit: 2147483648 is one more than the largest 32-bit int.
    // The last two texts show that the checks also reach list elements and map values.
    const char* refused[] = {
        R"({"big":1e19})", // beyond int64 (was undefined behaviour)
        R"({"big":18446744073709551615})",
        R"({"count":4e+11})", // beyond unsigned int
        R"({"count":-1})",
        R"({"small":2.5})", // a fraction into an int (was truncated to 2)
        R"({"small":2147483648})",
        R"({"ratio":1e39})", // beyond float: would read as infinity
        R"({"list":[1,1e39]})",
        R"({"byName":{"a":1.5}})",
    };
    for (const char* text : refused) {
        Numbers n;
        EXPECT_THROW(Eng::Json::FromText(text, n), Eng::JsonError) << text;
    }
    Numbers n;
    // The exact limits are still accepted: the lowest 64-bit integer and 4294967295, the highest
    // 32-bit unsigned one.
    Eng::Json::FromText(R"({"big":-9223372036854775808,"count":4294967295,"small":1e3,"ratio":-3.5,"list":[1e38]})", n);
    EXPECT_EQ(n.big, INT64_MIN);
    EXPECT_EQ(n.count, 4294967295u);
    EXPECT_EQ(n.small, 1000); // an integral value written in float form still reads
    EXPECT_EQ(n.ratio, -3.5f);
}

TEST(Json, WhatCannotBeReadBackIsNotWritten) {
    Numbers n;
    n.list = {1.0f, std::numeric_limits<float>::infinity()};
    // One bad list element makes the whole write fail, so no partial text is returned.
    EXPECT_THROW(Eng::Json::ToText(n), Eng::JsonError); // would be written as null
    n.list = {1.0f, 2.0f};
    Numbers back;
    Eng::Json::FromText(Eng::Json::ToText(n), back);
    EXPECT_EQ(back.list, n.list);
}

TEST(Json, NestingBeyondTheLimitIsRefusedBeforeAnythingWalksIt) {
    // Code that recurses once per level could exhaust the stack at 200000 levels, so the depth has
    // to be checked first.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_THROW(Eng::Json::Parse(deep), Eng::JsonError);
    // The limit is inclusive: exactly kMaxDepth levels still parse.
    const std::string ok = std::string(Eng::Json::kMaxDepth, '[') + std::string(Eng::Json::kMaxDepth, ']');
    EXPECT_NO_THROW(Eng::Json::Parse(ok));
    // Brackets inside strings do not count.
    EXPECT_EQ(Eng::Json::NestingDepth(R"({"a":"[[[[\"[[","b":[1]})"), 2);
}

TEST(Json, PlainMapsAndListsRoundTrip) {
    // Standard containers work as the outermost value too, without a field macro.
    std::map<std::string, std::vector<int>> m = {{"k", {1, 2}}};
    std::map<std::string, std::vector<int>> back;
    Eng::Json::FromText(Eng::Json::ToText(m), back);
    EXPECT_EQ(back, m);
}

} // namespace
