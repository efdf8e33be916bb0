/*
 * Drives a slider with injected presses and drags and checks its value, the reported changes and
 * the placing of the fill and handle. The fixture builds a track whose 400 pixels stand for values
 * 0 to 10, so a pointer at x means (x - 100) / 40. The listener added in SetUp collects changes
 * for the tests to compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Slider.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

// A 400-wide track from x = 100 to 500 at y = 300..340, a fill and a 40-wide handle.
class SliderTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    UiTestScene ui;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Image* back = UiTestScene::PlaceImage("Volume", ui.root, 100, 300, 400, 40);
        slider = back->gameObject()->AddComponent<Slider>().get();
        // Starts with no size of its own, so its extent comes from its anchors, which is what the
        // tests read.
        fill = UiTestScene::PlaceImage("Fill", back->transform(), 0, 0, 0, 0)->rectTransform();
        fill->SetSizeDelta({0, 0});
        fill->gameObject()->GetComponent<Image>()->raycastTarget = false;
        auto* area = UiTestScene::Place("Handle Slide Area", back->transform(), 0, 0, 400, 40);
        handle = UiTestScene::PlaceImage("Handle", area, 0, 0, 40, 40)->rectTransform();
        // With the pivot in the middle, the anchored position is the handle's centre, which can
        // then run over the full track from 100 to 500.
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0, 20}); // centred on the track's height
        // Both paths are relative to the slider's object, and they are set before the frame that
        // ends the set-up.
        slider->fillRectPath = "Fill";
        slider->handleRectPath = "Handle Slide Area/Handle";
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        host.Frame();
    }
    // Averages two opposite corners, so the result does not depend on the pivot.
    float HandleCentreX() const {
        const auto corners = handle->GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    }
    // Runs a frame after each position, so each is handled separately. With no positions given, it
    // releases where it pressed.
    void Drag(float pFromX, std::vector<float> pToX) {
        host.PointerDown(pFromX, 320);
        host.Frame();
        for (float x : pToX) {
            Input::InjectPointerMove({x, 320});
            host.Frame();
        }
        host.PointerUp(pToX.empty() ? pFromX : pToX.back(), 320);
        host.Frame();
    }
};

TEST_F(SliderTest, APressOnTheTrackSetsTheValueUnderThePointerAndTheFillAndHandleFollow) {
    // For example, x = 200 gives 100 / 40 = 2.5, and with whole numbers x = 144 gives 1.1, rounded
    // to 1. Each press must land more than 20 pixels from where the last case left the handle, or
    // it would grab the handle instead.
    struct Case {
        float x;
        bool whole;
        float value;
    } cases[] = {{200, false, 2.5f}, {460, false, 9}, {100, false, 0}, {330, false, 5.75f}, {144, true, 1}, {330, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        slider->wholeNumbers = c.whole;
        host.Tap(c.x, 320);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.value / 10);
        EXPECT_NEAR(HandleCentreX(), 100 + 40 * c.value, 0.01f);
    }
}

TEST_F(SliderTest, DragsFollowThePointerAndClampAtTheEnds) {
    // The press at 300 already sets 5. Then 350 gives 6.25, 700 and -50 lie off the track and give
    // 10 and 0, and 250 gives 3.75.
    Drag(300, {350, 700, -50, 250});
    EXPECT_FLOAT_EQ(slider->value(), 3.75f);
    // Every change reported once, ends clamped, no event for a repeat of the same value.
    EXPECT_EQ(changes, (std::vector<float>{5, 6.25f, 10, 0, 3.75f}));

    changes.clear();
    slider->SetValue(42);
    slider->SetValue(-3);
    slider->SetValue(-3);
    EXPECT_EQ(changes, (std::vector<float>{10, 0}));
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
    slider->SetValue(5); // handle centre at x = 300
    changes.clear();
    // The handle covers 280 to 320, so the press at 310 grabs it 10 pixels right of centre and
    // changes nothing. That offset is kept: 330 - 10 = 320, which is 5.5.
    Drag(310, {330});
    EXPECT_FLOAT_EQ(slider->value(), 5.5f) << "moved by the 20 px the pointer moved, not to the pointer";
    EXPECT_EQ(changes, std::vector<float>{5.5f});
}

TEST_F(SliderTest, OtherDirectionsAndAnInteractableSwitch) {
    // The value now counts from the right end: x = 200 is a quarter from the left, so 0.75 of the
    // range, or 7.5.
    slider->direction = Slider::Direction::RightToLeft;
    host.Tap(200, 320);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.25f) << "the fill grows from the right";
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    slider->interactable = false;
    // Would give 2.5 if the slider still took input.
    host.Tap(400, 320);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

} // namespace
