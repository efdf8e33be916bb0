/*
 * Takes the rating prompt from the request to open, through choosing stars, to the store page. A
 * stored flag decides whether the window may open, and initialising the window sets it. Showing
 * the window and clicking a star or its background all go through CheckStar, which keeps
 * mStartCount, the value that submitting acts on.
 */
#include "game/RateController.h"

#include "engine/platform/UrlOpener.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "game/FloatTipsController.h"

namespace ZK::Fruit::Vimble {

bool RateController::OnUIOpenRequest() { return Lorq::PersistHelper::GetInt(kOpenOnceKey) != 1; }

void RateController::OnUIInit() {
    if (Eng::GameObject* close = GetComp<Eng::GameObject>("closeBtn"))
        Lorq::UClickListener::Get(close)->onSingleClick.Add(this, &RateController::CloseBtnClick);
    if (Eng::GameObject* submit = GetComp<Eng::GameObject>("submitBtn"))
        Lorq::UClickListener::Get(submit)->onSingleClick.Add(this, &RateController::SubmitBtnClick);
    auto take = [this](const char* pName, std::vector<Eng::Handle<Eng::GameObject>>& pOut,
                       void (RateController::*pClick)(Eng::GameObject*, int)) {
        pOut.clear();
        const auto* list = agent ? agent->GetList(pName) : nullptr;
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Empty handles are stored too, so position i in the vector stays the index that the
            // click listener reports.
            pOut.push_back((*list)[i]);
            if (Eng::GameObject* go = (*list)[i].Get()) Lorq::UClickListener::Get(go, static_cast<int>(i))->onClick.Add(this, pClick);
        }
    };
    take("stars", stars, &RateController::StarClick);
    take("starbgs", starbgs, &RateController::StarBgClick);
    // Offered once in the player's lifetime, whether or not they rate.
    Lorq::PersistHelper::SetInt(kOpenOnceKey, 1);
}

void RateController::OnUIWillShow() {
    BUController::OnUIWillShow();
    mStartCount = 0;
    // Index -1 means no rating: the count becomes 0, every star goes dark and the close button is
    // shown.
    CheckStar(-1);
}

// Index 2 gives a count of 3 and lights stars 0 to 2. Index 4 gives 5, which hides the close
// button until a lower rating is chosen. The cast to int matters for -1: compared as unsigned it
// would be a huge number and light every star.
void RateController::CheckStar(int pIndex) {
    mStartCount = pIndex + 1;
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (Eng::GameObject* star = stars[k].Get()) star->SetActive(static_cast<int>(k) <= pIndex);
    if (Eng::GameObject* close = GetComp<Eng::GameObject>("closeBtn")) close->SetActive(mStartCount != kStarCount);
}

void RateController::StarClick(Eng::GameObject* /*pObj*/, int pIndex) { CheckStar(pIndex); }

void RateController::StarBgClick(Eng::GameObject* /*pObj*/, int pIndex) { CheckStar(pIndex); }

void RateController::CloseBtnClick() { Lorq::TovlinApp::UI()->Close<RateController>(); }

// With no star chosen the window stays open and a tip appears. One to four stars only close it;
// five also open the store page, or log an error when none is configured.
void RateController::SubmitBtnClick() {
    if (mStartCount <= 0) {
        FloatTipsController::Show(kTipChooseStar);
        return;
    }
    Lorq::TovlinApp::UI()->Close<RateController>();
    if (mStartCount < kStarCount) return;
    const std::string page = StorePage();
    if (page.empty()) {
        Lorq::TLogger::Error("rate: no store page is configured (game.storeUrl in VelqorSetting)");
        return;
    }
    Eng::UrlOpener::Open(page);
}

std::string RateController::StorePage() { return Lorq::TovlinApp::Setting()->Game().GetStoreUrl(); }

} // namespace ZK::Fruit::Vimble
