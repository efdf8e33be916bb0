#include "game/RankController.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKit.h"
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
    "judy", "christina", "alison", "yvette", "melody", "luz", "susie", "olivia", "flora", "shelley",
    "kristy", "mamie", "angel", "marcus", "tessa", "rowan", "nina", "felix", "hazel", "oscar", "ruby",
    "simon", "clara", "victor", "ivy", "martin", "daisy", "hugo", "lena", "owen", "grace", "julian",
    "iris", "caleb", "nora", "dylan", "mabel", "ethan", "rosa", "lucas", "stella", "miles", "alice",
    "henry", "violet", "jasper", "elena", "theo", "lily", "adam", "sophie", "colin", "maya", "derek",
    "chloe", "ian", "paula", "gavin", "wendy", "harold", "june", "kevin", "megan", "roger", "tina",
    "vincent", "agnes", "brian", "carmen", "dennis", "eve", "frank", "gloria", "howard", "irene", "jerome",
    "karen", "lionel", "monica", "neil", "opal", "peter", "quinn", "rachel", "steven", "tara", "ulysses",
    "vera", "walter", "xena", "yolanda", "zachary", "amber", "bruce", "cecilia", "dominic", "edith",
    "floyd", "gwen", "hector", "imogen", "jack", "kelly", "leon", "mona", "nathan", "olga", "patrick",
    "rita", "sean", "trudy", "uma", "vivian", "wade", "yara", "zoe", "arthur", "beth", "cyrus", "dora",
    "elliot", "fiona", "gordon", "holly", "isaac", "jade", "kirk", "lorna", "mason", "nadia", "otto",
    "penny", "ralph", "sabrina", "troy", "ursula", "vance", "willa", "abel", "bonnie", "clyde", "delia",
    "emmett", "faye", "gilbert", "hope", "ingrid", "joel", "kara", "lance", "mira", "noel", "odette",
    "percy", "rhoda", "stuart", "thea", "upton", "verna", "wilbur", "ada", "boris", "celia", "doug",
    "elsa", "ford", "greta", "hank", "ida", "jonas", "kim", "lyle", "marge", "nell", "orson", "pearl",
    "reid", "sally", "ted", "una", "val", "wes", "aaron", "bella", "carl", "diana", "ed", "freya", "glen",
    "heidi", "ira", "jill", "kent", "lucy", "mark", "nancy", "oliver", "pam", "ron", "sue", "tom", "vic",
    "wyatt", "abby", "ben", "cora", "dan", "emma", "fred", "gina", "hal", "ivan", "joan", "kyle", "lola",
    "max", "nick", "ora", "phil", "rex", "sara", "tim", "ava", "bob", "cindy", "dean", "ella", "gus",
    "hannah", "jay", "kate", "leo", "mia", "ned", "olive", "ray", "sam", "tony", "angel", "wanda",
    "gerald", "harriet", "louis", "leslie", "edgar"
};
static_assert(std::size(kNames) == 245, "the name table has 245 entries");

void SetText(Eng::Transform* pRow, const char* pChild, const std::string& pText) {
    Eng::Transform* t = pRow->Find(pChild);
    if (Lorq::UText* text = t ? t->gameObject()->GetComponent<Lorq::UText>() : nullptr) text->SetText(pText);
}

} // namespace

const Lorq::ExList<std::string>& RankController::sAllNames() {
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
    GenRankData();
}

void RankController::OnUIWillShow() {
    BUController::OnUIWillShow();
    UpdateRank();
    UpdateMyCoinLabel();
}

void RankController::GenRankData() {
    PersistGameData* game = GamePlayer::Game();
    int base = game->GetCount(GConst::kRankCode);
    if (base <= 0) {
        base = Lorq::RandomTool::Range(kBaseMin, kBaseMax);
        game->SaveIdWithCount(GConst::kRankCode, base);
    }
    const int days = Lorq::Kit::TovlinKit::Board()->loginDay;

    const Lorq::ExList<std::string>& names = sAllNames();
    Lorq::NumberChoose::SetShareRange(0, names.Count() - 1);
    mNames.Clear();
    mScore.Clear();
    for (int i = 0; i < kRows; ++i) {
        mNames.Add(names[Lorq::NumberChoose::SharePick()]);
        mScore.Add(Lorq::RandomTool::Range(base, base + days * kDaySpread));
    }
    std::sort(mScore.begin(), mScore.end());
    std::reverse(mScore.begin(), mScore.end());
}

void RankController::UpdateRank() {
    const auto* rows = agent ? agent->GetList("ranks") : nullptr;
    if (!rows) return;
    const int count = std::min<int>(kRows, static_cast<int>(rows->size()));
    for (int i = 0; i < count; ++i) {
        Eng::GameObject* row = (*rows)[static_cast<std::size_t>(i)].Get();
        if (!row || i >= mNames.Count()) continue;
        Eng::Transform* t = row->transform();
        if (Eng::Transform* icon = t->Find("Icon")) {
            const std::string sprite = "team-icon-" + std::to_string(Lorq::RandomTool::Range(1, kIconCount + 1));
            if (auto* image = icon->gameObject()->GetComponent<Lorq::UImage>(); image && agent->loadData())
                image->sprite = agent->loadData()->GetSprite(sprite);
        }
        SetText(t, "Name", mNames[i]);
        SetText(t, "Rank", std::to_string(i + 1));
        SetText(t, "Score", Lorq::NumberFormater::ToMoneyInt(mScore[i]));
        if (Eng::Transform* medal = t->Find("RankIcon")) medal->gameObject()->SetActive(i < kMedalRows);
    }
}

void RankController::UpdateMyCoinLabel() {
    if (Lorq::UText* score = GetComp<Lorq::UText>("myScoreLabel"))
        score->SetText(Lorq::NumberFormater::ToMoneyInt(GamePlayer::Asset()->GetCoin()));
    if (Lorq::UText* rank = GetComp<Lorq::UText>("myRank")) rank->SetText(kMyRank);
}

void RankController::CloseClick() { HideSelf(true); }

} // namespace ZK::Fruit::Vimble
