/*
 * Drives a dropdown through simulated taps: opening its list, choosing an option, closing it from
 * outside, and setting its value from code. The fixture builds the dropdown with a hidden template
 * and records each value change, and the tests compare that record with the caption and the list.
 * The open list and its blocker are separate objects looked up by name, and they are expected to
 * be gone one frame after closing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

// A dropdown at (100, 800) 300 x 60 whose template opens below it: a 300 x 50 list with one
// 50-high item at its top (pivots at the top, so the list grows downwards).
class DropdownTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    UiTestScene ui;
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Image* back = UiTestScene::PlaceImage("Fruit", ui.root, 100, 800, 300, 60);
        dropdown = back->gameObject()->AddComponent<Dropdown>().get();
        UiTestScene::Place("Label", back->transform(), 0, 0, 300, 60)->gameObject()->AddComponent<Text>();
        RectTransform* list = UiTestScene::PlaceImage("Template", back->transform(), 0, 0, 300, 50)->rectTransform();
        list->SetPivot({0, 1});
        list->SetAnchoredPosition({0, 0}); // its top at the dropdown's bottom
        RectTransform* item = UiTestScene::PlaceImage("Item", list, 0, 0, 300, 50, Color::gray())->rectTransform();
        // Anchored to the list's top-left corner, the item keeps its place under the top edge when
        // the list grows taller.
        item->SetAnchorMin({0, 1});
        item->SetAnchorMax({0, 1});
        item->SetPivot({0, 1});
        item->SetAnchoredPosition({0, 0});
        item->gameObject()->AddComponent<Toggle>();
        // The label takes no raycasts, so a tap on an item lands on the item's image, which
        // carries the toggle.
        UiTestScene::Place("Item Label", item, 0, 0, 300, 50)->gameObject()->AddComponent<Text>()->raycastTarget = false;
        dropdown->options = {"Cherry", "Grape", "Lemon", "Melon"};
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        // The frame comes after the hierarchy, options and listener are complete; the tests rely
        // on the caption being filled and the template hidden from here on.
        host.Frame();
    }
    Text* Caption() { return dropdown->captionText(); }
    // Centre of item i of the open list: the list hangs below y = 800, 50 per item.
    void TapItem(int i) { host.Tap(250, 800 - 25 - 50.0f * static_cast<float>(i)); }
};

TEST_F(DropdownTest, ClickingOpensAListOfTheOptionsOnTopAndChoosingOneClosesIt) {
    EXPECT_EQ(Caption()->text, "Cherry");
    EXPECT_FALSE(dropdown->transform()->Find("Template")->gameObject()->activeSelf()) << "the template stays hidden";

    // A window drawn above the dropdown's canvas, over where the list will hang.
    RectTransform* above = ui.Window("Above", 500);
    // The cover spans y 500 to 750 over the full width. Item 2 is tapped at y = 800 - 25 - 100 =
    // 675, so the tap reaches it only if the list sorts above this window.
    UiTestScene::PlaceImage("Cover", above, 0, 500, 720, 250);

    host.Tap(250, 830);
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->list();
    auto* canvas = list->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    // The list needs its own sorting order, since inheriting the root canvas's order would leave
    // it under the window at 500.
    EXPECT_EQ(canvas->renderOrder(), Dropdown::kListSortingOrder);
    std::vector<std::string> labels;
    std::vector<bool> checked;
    Transform* parent = list->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i)->gameObject();
        // Inactive children are not part of what the user sees, so only the shown items are
        // counted.
        if (!child->activeSelf()) continue;
        labels.push_back(child->transform()->Find("Item Label")->gameObject()->GetComponent<Text>()->text);
        checked.push_back(child->GetComponent<Toggle>()->isOn());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Cherry", "Grape", "Lemon", "Melon"}));
    // The value is still 0, so only the first item starts checked.
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false}));
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(list->transform())->rect().height, 200) << "grown to four items";

    TapItem(2); // over the covering window: the list is on top
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Caption()->text, "Lemon");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
    // IsExpanded is false right after the choice, but the objects themselves are looked for only
    // once a further frame has run.
    host.Frame();
    EXPECT_EQ(ui.root->Find("Blocker"), nullptr) << "the blocker went with the list";
    EXPECT_EQ(dropdown->transform()->Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, AClickOutsideOrOnTheChosenOptionClosesWithoutAChange) {
    auto* behind = UiTestScene::PlaceImage("Behind", ui.root, 500, 100, 200, 200);
    // As first sibling it draws beneath everything else on the root canvas, and it lies away from
    // the dropdown, so while the list is open only the blocker can stop a tap at (600, 200).
    behind->transform()->SetAsFirstSibling();
    struct Recorder : Component, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* recorder = behind->gameObject()->AddComponent<Recorder>().get();

    host.Tap(250, 830);
    ASSERT_TRUE(dropdown->IsExpanded());
    host.Tap(600, 200);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(recorder->clicks, 0) << "the click that closes the list goes no further";

    host.Tap(250, 830);
    // Option 0 is already chosen, so the list closes but no change is reported.
    TapItem(0);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());

    host.Tap(600, 200);
    EXPECT_EQ(recorder->clicks, 1) << "closed, clicks reach what is under it again";
}

TEST_F(DropdownTest, ValuesClampToTheOptionsAndAHiddenDropdownClosesItsList) {
    dropdown->SetValue(9);
    // With four options the highest index is 3, so 9 becomes 3 and, below, -1 becomes 0. Each
    // clamped value differs from the one before it, which is why both are reported.
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(Caption()->text, "Melon");
    dropdown->SetValue(-1);
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));
    dropdown->ClearOptions();
    dropdown->AddOptions({"Peach"});
    // The caption has to follow the new options at once; no frame runs between the change and this
    // check.
    EXPECT_EQ(Caption()->text, "Peach");

    host.Tap(250, 830);
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->gameObject()->SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The blocker hangs under the root, not under the dropdown, so hiding the dropdown does not by
    // itself take it away.
    host.Frame();
    EXPECT_EQ(ui.root->Find("Blocker"), nullptr);
}

} // namespace
