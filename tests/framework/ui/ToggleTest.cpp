#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/widget/UToggle.h"
#include "framework/ui/widget/UToggleGroup.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

struct ToggleFixture : ::testing::Test {
    LorqTest::TestHost host;
    std::shared_ptr<Eng::GameObject> parent;
    std::vector<std::pair<int, bool>> calls;

    UToggle* AddToggle(const std::string& pName, bool pOn = false) {
        auto go = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), parent->transform());
        Eng::GameObject::CreateWith("Background", std::make_shared<Eng::RectTransform>(), go->transform());
        Eng::GameObject::CreateWith("Foreground", std::make_shared<Eng::RectTransform>(), go->transform());
        auto* t = go->AddComponent<UToggle>().get();
        t->isToggleOn = pOn;
        return t;
    }
    void AddPlain(const std::string& pName) {
        Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), parent->transform());
    }
    static bool LooksOn(UToggle* pToggle) {
        return pToggle->transform()->Find("Foreground")->gameObject()->activeSelf() &&
            !pToggle->transform()->Find("Background")->gameObject()->activeSelf();
    }
    void SetUp() override { parent = Eng::GameObject::CreateWith("Tabs", std::make_shared<Eng::RectTransform>()); }
};

TEST_F(ToggleFixture, ALoneToggleFlipsAndReportsItsSiblingIndex) {
    AddPlain("Title");
    UToggle* t = AddToggle("Music", true);
    t->Init([this](int i, bool on) { calls.emplace_back(i, on); });
    EXPECT_TRUE(LooksOn(t));
    t->OnToggleClick();
    EXPECT_FALSE(LooksOn(t));
    // The plain child Title takes sibling index 0, so Music reports 1 although it is the only
    // toggle.
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, false}}));
    t->Set(true, false);
    EXPECT_TRUE(LooksOn(t));
    EXPECT_EQ(calls.size(), 1u) << "Set without event reports nothing";
    t->Set(false, true);
    EXPECT_EQ(calls.back(), (std::pair<int, bool>{1, false})) << "Set with event reports the state it set";
}

// A menu group whose parent also holds plain children: the index the group reports must be the
// one NotifyOn takes, or the callback lights the wrong tab.
TEST_F(ToggleFixture, MenuGroupReportsTheIndexItsNotifyTakes) {
    auto* group = parent->AddComponent<UToggleGroup>().get();
    AddPlain("Shadow");
    UToggle* a = AddToggle("A", true);
    AddPlain("Divider");
    UToggle* b = AddToggle("B");
    UToggle* c = AddToggle("C");
    for (UToggle* t : {a, b, c}) t->Init(nullptr); // toggles first, then the group: both orders agree
    group->Init(ToggleGroupType::Menu, [&](int i, bool on) {
        calls.emplace_back(i, on);
        group->NotifyOn(i, false);
    });
    ASSERT_EQ(group->GetList().size(), 3u);

    b->OnToggleClick();
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(LooksOn(b));
    EXPECT_FALSE(LooksOn(a));
    EXPECT_FALSE(LooksOn(c));

    c->OnToggleClick();
    EXPECT_EQ(calls.back(), (std::pair<int, bool>{2, true}));
    EXPECT_TRUE(LooksOn(c));
    EXPECT_FALSE(LooksOn(b));

    group->SelectFirst();
    EXPECT_TRUE(LooksOn(a));
}

} // namespace
