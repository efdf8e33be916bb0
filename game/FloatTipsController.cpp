/*
 * Queues messages and lets a repeating timer turn them into tips, one per tick. A tip comes from
 * the reference pool, is listed while it runs, and goes back when its completion callback fires.
 * Once nothing is queued or running the timer stops, and hiding the window drops whatever is left.
 */
#include "game/FloatTipsController.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/ReferencePool.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/TransUtil.h"
#include "game/FloatTipsItem.h"

namespace ZK::Fruit::Vimble {

void FloatTipsController::Show(const std::string& pMsg) {
    // The queue is static, so a message can be stored before the window exists.
    mData.Add(pMsg);
    Lorq::TovlinApp::UI()->Open<FloatTipsController>();
}

// Tips still floating when the window goes away without hiding (a reset, the end of the game) go
// back to their pool instead of being lost with the list.
FloatTipsController::~FloatTipsController() {
    for (FloatTipsItem* item : mRunningItem) Lorq::ReferencePool::Release(item);
}

void FloatTipsController::OnUIShown() {
    BUController::OnUIShown();
    StartRun();
}

void FloatTipsController::StartRun() {
    // The timer has one fixed id; stopping it first keeps a repeated start from running two.
    StopTimer();
    Lorq::TovlinApp::Timer()->GameSecond([this] { GenOneItem(); })->SetGap(kGap)->SetLoop(-1)->SetId(kFloatTipsTimerVo);
}

void FloatTipsController::StopTimer() { Lorq::TovlinApp::Timer()->Stop(kFloatTipsTimerVo); }

void FloatTipsController::GenOneItem() {
    if (!mData.Empty()) CreateItem(GetContent());
}

std::string FloatTipsController::GetContent() {
    if (mData.Empty()) return {};
    return mData.PopFirst();
}

void FloatTipsController::CreateItem(const std::string& pContent) {
    FloatTipsItem* item = Lorq::ReferencePool::Get<FloatTipsItem>();
    // A recycled tip still has its object, so only a new one is cloned from the template.
    if (!item->HasGo()) {
        Eng::Transform* root = transform();
        Eng::Transform* tmpl = root ? root->Find(kTemplatePath) : nullptr;
        if (!tmpl) {
            Lorq::ReferencePool::Release(item);
            return;
        }
        item->Init(Lorq::TransUtil::InstantiateSame(tmpl->gameObject()));
    }
    // Listed before it starts, so its completion finds it there.
    mRunningItem.Add(item);
    Lorq::TvGameAction<FloatTipsItem*> done;
    done.Add(this, &FloatTipsController::OnItemComplete);
    item->StartRun(pContent, std::move(done));
}

void FloatTipsController::OnItemComplete(FloatTipsItem* pItem) {
    Lorq::ReferencePool::Release(pItem);
    mRunningItem.Remove(pItem);
    if (mRunningItem.Empty() && mData.Empty()) StopTimer();
}

void FloatTipsController::OnUIWillHide() {
    BUController::OnUIWillHide();
    StopTimer();
    for (FloatTipsItem* item : mRunningItem) Lorq::ReferencePool::Release(item);
    mRunningItem.Clear();
    mData.Clear();
    // Comes after the running tips were released, so they are cleared from the pool too.
    Lorq::ReferencePool::Clear<FloatTipsItem>();
}

} // namespace ZK::Fruit::Vimble
