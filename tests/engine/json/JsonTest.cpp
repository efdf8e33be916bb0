#include <gtest/gtest.h>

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
ENG_JSON_FIELDS(Save, zeta, alpha, mid, items, flags)

struct VipSave : Save {
    int level = 3;
};
ENG_JSON_FIELDS_DERIVED(VipSave, Save, level)

} // namespace JsonTestTypes

namespace {

using namespace JsonTestTypes;

TEST(Json, WritesMembersInDeclarationOrder) {
    Save s;
    s.items = {{"x", 2}};
    s.flags = {{"b", 1}};
    EXPECT_EQ(Eng::Json::ToText(s), R"({"zeta":1,"alpha":"a","mid":0.5,"items":[{"id":"x","count":2}],"flags":{"b":1}})");
    VipSave v;
    EXPECT_EQ(Eng::Json::ToText(v), R"({"zeta":1,"alpha":"a","mid":0.5,"items":[],"flags":{},"level":3})");
}

TEST(Json, ReadingToleratesMissingNullAndUnknownMembers) {
    Save s;
    Eng::Json::FromText(R"({"alpha":"b","unknown":{"deep":[1]},"zeta":null,"items":[{"id":"y","extra":true}]})", s);
    EXPECT_EQ(s.alpha, "b");
    EXPECT_EQ(s.zeta, 1);     // null and missing keep the value
    EXPECT_EQ(s.mid, 0.5f);
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].id, "y");
    EXPECT_EQ(s.items[0].count, 0);

    VipSave v;
    Eng::Json::FromText(R"({"level":9,"zeta":4})", v);
    EXPECT_EQ(v.level, 9);
    EXPECT_EQ(v.zeta, 4);
}

TEST(Json, WrongKindsAndMalformedTextAreErrorsNamingTheMember) {
    struct Case { const char* text; const char* mention; };
    const Case cases[] = {
        {R"({"zeta":"seven"})", "zeta"},
        {R"({"items":[{"count":"x"}]})", "items"},
        {R"({"items":[5]})", "items"},
        {R"([1,2])", "object"},
        {R"({"zeta":1)", "malformed"},
    };
    for (const Case& c : cases) {
        Save s;
        try {
            Eng::Json::FromText(c.text, s);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Eng::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST(Json, PlainMapsAndListsRoundTrip) {
    std::map<std::string, std::vector<int>> m = {{"k", {1, 2}}};
    std::map<std::string, std::vector<int>> back;
    Eng::Json::FromText(Eng::Json::ToText(m), back);
    EXPECT_EQ(back, m);
}

} // namespace
