/*
 * Runs a dialog that offers a skill in exchange for watching a video. Init wires the two buttons,
 * and each showing refreshes the count label. The ad button starts the video, whose result comes
 * back to VideoCalback, which hides the dialog and fires the skill.
 */
#include "game/BoomController.h"

#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UText.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FloatTipsController.h"

namespace ZK::Fruit::Vimble {

void BoomController::OnUIInit() {
    if (Eng::GameObject* close = GetComp<Eng::GameObject>("closeBtn"))
        Lorq::UClickListener::Get(close)->onSingleClick.Add(this, &BoomController::OnCloseBtnClick);
    if (Eng::GameObject* ad = GetComp<Eng::GameObject>("adBtn"))
        Lorq::UClickListener::Get(ad)->onSingleClick.Add(this, &BoomController::OnAdBtnClick);
}

void BoomController::OnUIWillShow() {
    BUController::OnUIWillShow();
    if (Lorq::UText* times = GetComp<Lorq::UText>("timesLabel")) times->SetText(std::to_string(FightModel::adTimesCount));
}

void BoomController::OnCloseBtnClick() { HideSelf(true); }

void BoomController::OnAdBtnClick() {
    Lorq::AdManager* ads = Lorq::TovlinApp::Ad();
    // Checked before the count, so with no video and no times left the loading tip is shown.
    if (!ads->HasVideo()) {
        FloatTipsController::Show(kTipLoading);
        return;
    }
    if (FightModel::adTimesCount <= 0) {
        FloatTipsController::Show(kTipNoTimes);
        return;
    }
    // The callback keeps a bare this, so the controller must outlive the video.
    ads->ShowVideo([this](Lorq::AdErrorCode pCode) { VideoCalback(pCode); });
}

void BoomController::VideoCalback(Lorq::AdErrorCode pCode) {
    // Any other code leaves the dialog open and grants nothing.
    if (pCode != Lorq::AdErrorCode::None) return;
    HideSelf(false);
    // There may be no fight running, in which case the dialog just closes.
    if (FightManager* field = FightManager::Instance()) field->BoomSkill();
}

} // namespace ZK::Fruit::Vimble
