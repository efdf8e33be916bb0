/*
 * Opens the leaderboard window in a running game, reads its rows back by index and compares their
 * widgets with that index and with the icons the controller holds. The window is then hidden and
 * opened again, and the same list must serve both showings. Frames are run after each open or
 * hide, before anything is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "game/RankController.h"
#include "support/GameField.h"

using namespace ZK::Fruit::Vimble;

// The leaderboard's rows are the pooled items of a recycling list, filled by index.
TEST(RankList, RowsArePooledItemsFilledByIndexWithAlternatingShadesAndMedals) {
    LorqTest::GameField game({.warmPools = false});
    game.host().Frame(30);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    ui->Open<RankController>();
    // The request runs on a later frame and the transition takes a few tenths of a second, so the
    // window is looked up only after these.
    game.host().Frame(40);
    auto* rank = ui->Find<RankController>();
    ASSERT_TRUE(rank && rank->IsShowed());
    auto* list = rank->GetComp<Lorq::UILayoutVertical>("rankList");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->cellHeight, 72);
    EXPECT_EQ(list->dataCount(), RankController::kRows);
    EXPECT_FALSE(rank->GetComp<Eng::GameObject>("rankRow")->activeSelf()); // the template stays hidden

    const std::string light = "row-light", dark = "row-dark";
    std::set<Eng::GameObject*> rows;
    for (int i = 0; i < RankController::kRows; ++i) {
        Eng::GameObject* row = rank->ShownRow(i);
        ASSERT_NE(row, nullptr) << i;
        // Kept by identity, to tell the shown rows from the spare pool items further down.
        rows.insert(row);
        Eng::Transform* t = row->transform();
        EXPECT_EQ(t->Find("Rank")->gameObject()->GetComponent<Lorq::UText>()->text, std::to_string(i + 1));
        EXPECT_EQ(row->GetComponent<Lorq::UImage>()->sprite->name, i % 2 == 0 ? light : dark) << i;
        Eng::GameObject* medal = t->Find("RankIcon")->gameObject();
        // Index 0 shows rank "1", a light row and "medal-1"; from kMedalRows on the medal is
        // hidden, so its sprite is not checked.
        EXPECT_EQ(medal->activeSelf(), i < RankController::kMedalRows) << i;
        if (i < RankController::kMedalRows) {
            EXPECT_EQ(medal->GetComponent<Lorq::UImage>()->sprite->name, "medal-" + std::to_string(i + 1));
        }
        EXPECT_EQ(t->Find("Icon")->gameObject()->GetComponent<Lorq::UImage>()->sprite->name,
                  "team-icon-" + std::to_string(rank->mIcons[i]));
    }
    // The pool holds what fits the board plus one row, the spare rows hidden.
    const int pooled = list->children().Count();
    // An object under the list that is not one of its items, such as the template, would make
    // these counts differ.
    EXPECT_EQ(list->transform()->childCount(), pooled);
    for (Eng::RectTransform* item : list->children()) {
        if (!rows.count(item->gameObject())) {
            EXPECT_FALSE(item->gameObject()->activeSelf());
        }
    }

    // Shown again, the board keeps its rows and draws new icons into them.
    rank->HideSelf(true);
    game.host().Frame(40);
    ui->Open<RankController>();
    game.host().Frame(40);
    // Compared with the first showing's count: items created anew on reopening would raise it.
    EXPECT_EQ(list->transform()->childCount(), pooled);
    for (int i = 0; i < RankController::kRows; ++i)
        EXPECT_EQ(rank->ShownRow(i)->transform()->Find("Icon")->gameObject()->GetComponent<Lorq::UImage>()->sprite->name,
                  "team-icon-" + std::to_string(rank->mIcons[i]));
}
