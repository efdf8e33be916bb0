/*
 * Makes up a leaderboard and feeds it to a recycling list. Initialisation draws names and scores
 * once and then hands the list its row count and a fill callback; every show draws new icons,
 * refreshes the list and rewrites the player's own labels. mNames, mScore and mIcons are parallel
 * lists indexed by board row, while mShown maps a pooled row object to the board row it holds at
 * the moment.
 */
#include "game/RankController.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKit.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/NumberChoose.h"
#include "framework/util/NumberFormater.h"
#include "framework/util/RandomTool.h"
#include "game/GConst.h"
#include "game/GamePlayer.h"

namespace ZK::Fruit::Vimble {

namespace {

// The leaderboard's names. "angel" is in twice; the last entry is never drawn.
constexpr const char* kNames[] = {
    "judy",    "christina", "alison",  "yvette", "melody", "luz",     "susie",   "olivia",  "flora",  "shelley", "kristy",  "mamie",
    "angel",   "marcus",    "tessa",   "rowan",  "nina",   "felix",   "hazel",   "oscar",   "ruby",   "simon",   "clara",   "victor",
    "ivy",     "martin",    "daisy",   "hugo",   "lena",   "owen",    "grace",   "julian",  "iris",   "caleb",   "nora",    "dylan",
    "mabel",   "ethan",     "rosa",    "lucas",  "stella", "miles",   "alice",   "henry",   "violet", "jasper",  "elena",   "theo",
    "lily",    "adam",      "sophie",  "colin",  "maya",   "derek",   "chloe",   "ian",     "paula",  "gavin",   "wendy",   "harold",
    "june",    "kevin",     "megan",   "roger",  "tina",   "vincent", "agnes",   "brian",   "carmen", "dennis",  "eve",     "frank",
    "gloria",  "howard",    "irene",   "jerome", "karen",  "lionel",  "monica",  "neil",    "opal",   "peter",   "quinn",   "rachel",
    "steven",  "tara",      "ulysses", "vera",   "walter", "xena",    "yolanda", "zachary", "amber",  "bruce",   "cecilia", "dominic",
    "edith",   "floyd",     "gwen",    "hector", "imogen", "jack",    "kelly",   "leon",    "mona",   "nathan",  "olga",    "patrick",
    "rita",    "sean",      "trudy",   "uma",    "vivian", "wade",    "yara",    "zoe",     "arthur", "beth",    "cyrus",   "dora",
    "elliot",  "fiona",     "gordon",  "holly",  "isaac",  "jade",    "kirk",    "lorna",   "mason",  "nadia",   "otto",    "penny",
    "ralph",   "sabrina",   "troy",    "ursula", "vance",  "willa",   "abel",    "bonnie",  "clyde",  "delia",   "emmett",  "faye",
    "gilbert", "hope",      "ingrid",  "joel",   "kara",   "lance",   "mira",    "noel",    "odette", "percy",   "rhoda",   "stuart",
    "thea",    "upton",     "verna",   "wilbur", "ada",    "boris",   "celia",   "doug",    "elsa",   "ford",    "greta",   "hank",
    "ida",     "jonas",     "kim",     "lyle",   "marge",  "nell",    "orson",   "pearl",   "reid",   "sally",   "ted",     "una",
    "val",     "wes",       "aaron",   "bella",  "carl",   "diana",   "ed",      "freya",   "glen",   "heidi",   "ira",     "jill",
    "kent",    "lucy",      "mark",    "nancy",  "oliver", "pam",     "ron",     "sue",     "tom",    "vic",     "wyatt",   "abby",
    "ben",     "cora",      "dan",     "emma",   "fred",   "gina",    "hal",     "ivan",    "joan",   "kyle",    "lola",    "max",
    "nick",    "ora",       "phil",    "rex",    "sara",   "tim",     "ava",     "bob",     "cindy",  "dean",    "ella",    "gus",
    "hannah",  "jay",       "kate",    "leo",    "mia",    "ned",     "olive",   "ray",     "sam",    "tony",    "angel",   "wanda",
    "gerald",  "harriet",   "louis",   "leslie", "edgar"};
// The table takes its size from its initialisers, so adding or dropping a name stops the build
// until this number is changed with it.
static_assert(std::size(kNames) == 245, "the name table has 245 entries");

// A child that is missing, or has no UText, is skipped without a message, so a row template may
// leave labels out. pRow itself must not be null.
void SetText(Eng::Transform* pRow, const char* pChild, const std::string& pText) {
    Eng::Transform* t = pRow->Find(pChild);
    if (Lorq::UText* text = t ? t->gameObject()->GetComponent<Lorq::UText>() : nullptr) text->SetText(pText);
}

// When the image, the load data or the named sprite is missing, the image keeps the sprite it
// already has.
void SetSprite(Lorq::UImage* pImage, const Lorq::IULoadData* pData, const std::string& pName) {
    if (!pImage || !pData) return;
    if (auto sprite = pData->GetSprite(pName)) pImage->sprite = sprite;
}

} // namespace

const Lorq::ExList<std::string>& RankController::sAllNames() {
    // The lambda runs on the first call only, and later calls return the same list, so references
    // to it stay valid while the program runs.
    static const Lorq::ExList<std::string> names = [] {
        Lorq::ExList<std::string> out;
        for (const char* n : kNames) out.Add(n);
        return out;
    }();
    return names;
}

void RankController::OnUIInit() {
    if (Eng::GameObject* close = GetComp<Eng::GameObject>("closeBtn"))
        Lorq::UClickListener::Get(close)->onSingleClick.Add(this, &RankController::CloseClick);
    // Must come before Init below, which reads the row count from mNames at that moment; with the
    // names still empty the list would be set up for zero rows.
    GenRankData();
    if (auto* list = GetComp<Lorq::UILayoutVertical>("rankList"))
        list->Init(GetComp<Eng::GameObject>("rankRow"), mNames.Count(),
                   [this](Eng::GameObject* pRow, int pIndex) { FillRow(pRow, pIndex); });
}

// The names and scores stay as drawn at initialisation; only the icons and the player's own score
// are brought up to date here.
void RankController::OnUIWillShow() {
    BUController::OnUIWillShow();
    UpdateRank();
    UpdateMyCoinLabel();
}

void RankController::GenRankData() {
    PersistGameData* game = GamePlayer::Game();
    // A stored base of zero or less counts as not drawn yet. Once a base is saved, later windows
    // reuse it, so the board stays around the same level.
    int base = game->GetCount(GConst::kRankCode);
    if (base <= 0) {
        base = Lorq::RandomTool::Range(kBaseMin, kBaseMax);
        game->SaveIdWithCount(GConst::kRankCode, base);
    }
    // The login day raises only the upper limit of the scores, not the base. With base 14000 on
    // day 3 the limit is 14000 + 3 * 126 = 14378.
    const int days = Lorq::Kit::TovlinKit::Board()->loginDay;

    const Lorq::ExList<std::string>& names = sAllNames();
    // With 245 names the bounds are 0 and 244. They are set before the first pick because
    // SharePick takes no range of its own.
    Lorq::NumberChoose::SetShareRange(0, names.Count() - 1);
    // Both lists are emptied so that a repeated call replaces the board instead of adding ten more
    // rows to it.
    mNames.Clear();
    mScore.Clear();
    for (int i = 0; i < kRows; ++i) {
        mNames.Add(names[Lorq::NumberChoose::SharePick()]);
        mScore.Add(Lorq::RandomTool::Range(base, base + days * kDaySpread));
    }
    // Sorting the scores alone mixes nothing up, because names and scores are drawn independently
    // and are paired only by their index. Ascending order and then the reversal put the highest
    // score at index 0, which FillRow labels rank 1.
    std::sort(mScore.begin(), mScore.end());
    std::reverse(mScore.begin(), mScore.end());
}

void RankController::UpdateRank() {
    mIcons.Clear();
    // The upper bound is kIconCount + 1 = 21, so that 20 is the highest icon number drawn. The
    // icons are drawn before the refresh because FillRow reads them.
    for (int i = 0; i < mNames.Count(); ++i) mIcons.Add(Lorq::RandomTool::Range(1, kIconCount + 1));
    if (auto* list = GetComp<Lorq::UILayoutVertical>("rankList")) list->Refresh();
}

void RankController::FillRow(Eng::GameObject* pRow, int pIndex) {
    if (!pRow) return;
    const bool shown = pIndex >= 0 && pIndex < std::min(kRows, mNames.Count());
    pRow->SetActive(shown);
    if (!shown) {
        // A row taken out of use must lose its entry, or mShown would go on naming the board row
        // it held before.
        mShown.erase(pRow);
        return;
    }
    // Assigning overwrites the index this pooled row had earlier, so a reused object has one
    // entry.
    mShown[pRow] = pIndex;
    // Without an agent the data is null and SetSprite does nothing, but the texts below are still
    // written.
    const Lorq::IULoadData* data = agent ? agent->loadData() : nullptr;
    Eng::Transform* t = pRow->transform();
    SetSprite(pRow->GetComponent<Lorq::UImage>(), data, pIndex % 2 == 0 ? "row-light" : "row-dark");
    // mIcons is empty until the first UpdateRank, so a fill that comes earlier leaves the icon
    // alone.
    if (Eng::Transform* icon = t->Find("Icon"); icon && pIndex < mIcons.Count())
        SetSprite(icon->gameObject()->GetComponent<Lorq::UImage>(), data, "team-icon-" + std::to_string(mIcons[pIndex]));
    SetText(t, "Name", mNames[pIndex]);
    SetText(t, "Rank", std::to_string(pIndex + 1));
    SetText(t, "Score", Lorq::NumberFormater::ToMoneyInt(mScore[pIndex]));
    if (Eng::Transform* medal = t->Find("RankIcon")) {
        // The medal is switched both on and off, since a reused row may have held a top place
        // before. Index 2 shows "medal-3"; index 3 hides the medal.
        medal->gameObject()->SetActive(pIndex < kMedalRows);
        if (pIndex < kMedalRows) SetSprite(medal->gameObject()->GetComponent<Lorq::UImage>(), data, "medal-" + std::to_string(pIndex + 1));
    }
}

Eng::GameObject* RankController::ShownRow(int pIndex) const {
    // The map is keyed by row object, so finding a board row means searching all entries. The keys
    // are raw pointers that are followed here, so the pooled rows must still exist.
    for (const auto& [row, index] : mShown)
        if (index == pIndex && row->activeSelf()) return row;
    return nullptr;
}

// The player's score is not compared with the generated ones: the rank label reads kMyRank even
// when the score would top the board.
void RankController::UpdateMyCoinLabel() {
    if (Lorq::UText* score = GetComp<Lorq::UText>("myScoreLabel"))
        score->SetText(Lorq::NumberFormater::ToMoneyInt(GamePlayer::Asset()->GetCoin()));
    if (Lorq::UText* rank = GetComp<Lorq::UText>("myRank")) rank->SetText(kMyRank);
}

void RankController::CloseClick() { HideSelf(true); }

} // namespace ZK::Fruit::Vimble
