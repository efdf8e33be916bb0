/*
 * Runs a counting number and an up-and-down movement on the same label. The two react differently
 * to being killed: the number jumps to its end value, while the movement stops where it is.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/anim/TweenHub.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/NumberFormater.h"
#include "support/TestHost.h"

using namespace Lorq;

TEST(TweenHub, ScrollTextCountsUpInPlainDecimalsAndCompletesOnItsEnd) {
    LorqTest::TestHost host;
    auto go = Eng::GameObject::CreateWith("Score", std::make_shared<Eng::RectTransform>());
    auto* text = go->AddComponent<UText>().get();
    std::vector<int> seen;
    int completions = 0;
    TweenHub::DoScrollText(
        text, 0, 100, 1, "", [&] { ++completions; }, [&](int v) { seen.push_back(v); });
    host.AdvanceGame(0.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 0);
    EXPECT_LT(seen.back(), 100);
    // Text and update callback agree on every value, since the last one reported is the one shown.
    EXPECT_EQ(text->GetText(), std::to_string(seen.back()));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    host.AdvanceGame(0.6f);
    EXPECT_EQ(text->GetText(), "100");
    EXPECT_EQ(completions, 1);

    TweenHub::DoScrollText(text, 0, 12000, 1, "N0", nullptr, nullptr);
    // No frame has passed since the start, so the formatted end value can only come from the kill.
    // Both callbacks are null, which completion has to accept.
    TweenHub::KillDoScrollText(text); // completes at once
    EXPECT_EQ(text->GetText(), NumberFormater::ToMoneyInt(12000));
    EXPECT_EQ(TweenHub::FormatNumber(7, "x{}"), "x7");
    // A pattern that cannot be parsed falls back to the bare number.
    EXPECT_EQ(TweenHub::FormatNumber(7, "{bad"), "7");

    auto* t = go->transform();
    t->SetLocalPosition({0, 50, 0});
    TweenHub::DoUpDown(t, 10, 0.5f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 150; ++i) {
        host.Frame();
        low = std::min(low, t->localPosition().y);
        high = std::max(high, t->localPosition().y);
    }
    EXPECT_NEAR(low, 40, 0.5f);
    EXPECT_NEAR(high, 60, 0.5f);
    TweenHub::KillDoUpDown(t);
    const float stopped = t->localPosition().y;
    host.Frame(10);
    EXPECT_EQ(t->localPosition().y, stopped);
}
