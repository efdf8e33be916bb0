/*
 * Common behaviour of a UI window: callbacks for the steps of its life, routines that wait for
 * showing or hiding, control of its game object, and timers that belong to it. The setters return
 * the window so that calls can be chained. Registered callbacks stay until the matching Invoke
 * method hands them to Deliver, which runs and then clears them. Timers pass through BeginTimer, a
 * TimerManager call and Keep, so mAllTimerInUI knows the keys this window started and ClearUITimer
 * can stop them together.
 */
#include "framework/ui/BUController.h"

#include <fmt/format.h>

#include "framework/app/ModuleHub.h"
#include "framework/base/TLogger.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowRefreshHelper.h"

namespace Lorq {

namespace {
// Awaited by the wait routines; the flags outlive the window.
Eng::Routine WaitFlag(std::shared_ptr<BUController::WaitFlags> pFlags, bool BUController::WaitFlags::*pFlag, bool pDoneWhen) {
    while ((*pFlags).*pFlag != pDoneWhen) co_await Eng::WaitForNextFrame{};
}
} // namespace

BUController::~BUController() = default;

IUIViewData* BUController::ChangeTween(bool pHasTween) {
    tweenChangeValue = pHasTween;
    return this;
}

IUIViewData* BUController::SwitchTween(bool pHasTween) {
    tweenSwitch = pHasTween;
    return this;
}

IUIViewData* BUController::SetOrder(int pOrder) {
    order = pOrder;
    // Set before the refresh, so both the new order and the flag are in place when
    // WindowRefreshHelper gets the window.
    isLayerDirty = true;
    WindowRefreshHelper::Refresh(this);
    return this;
}

IUIViewData* BUController::SetUiData(std::any pData) {
    uiData = std::move(pData);
    return this;
}

IUIViewData* BUController::SetCloseTag(int pTag) {
    closeTag = pTag;
    return this;
}

// Callbacks that take the window and plain ones are held in two separate members, here and in the
// other pairs below. Deliver runs those taking the window first, whatever the order in which they
// were registered.
IUIViewData* BUController::OnPreloaded(WindowCallback pCallback) {
    mPreloadCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnPreloaded(Callback pCallback) {
    mPreloadCallback1.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnWillShow(WindowCallback pCallback) {
    mWillShowCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnWillShow(Callback pCallback) {
    mWillShowCallback1.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnShown(WindowCallback pCallback) {
    mShownCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnShown(Callback pCallback) {
    mShownCallback1.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnWillHide(WindowCallback pCallback) {
    mWillHideCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnWillHide(Callback pCallback) {
    mWillHideCallback1.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnHided(WindowCallback pCallback) {
    mHideCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnHided(Callback pCallback) {
    mHideCallback1.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnDispose(WindowCallback pCallback) {
    mDisposeCallback.Add(std::move(pCallback));
    return this;
}
IUIViewData* BUController::OnDispose(Callback pCallback) {
    mDisposeCallback1.Add(std::move(pCallback));
    return this;
}

// The flag is raised at the call itself, not when the routine first runs, so a hide that happens
// in between still ends the wait. A wait begun after the hide callbacks have run lasts until the
// next hide.
Eng::Routine BUController::WaitForHided() {
    mWait->isWaitForHided = true;
    return WaitFlag(mWait, &WaitFlags::isWaitForHided, false);
}

// Works the other way round from WaitForHided: the flag starts false and OnUIShown raises it. On a
// window that is already shown, the earlier true is cleared and the routine waits for the next
// OnUIShown.
Eng::Routine BUController::WaitForShown() {
    mWait->isWaitForShown = false;
    return WaitFlag(mWait, &WaitFlags::isWaitForShown, true);
}

void BUController::OnUIShown() {
    InvokeShownCallback();
    // Raised after the callbacks, so a waiting routine goes on only once they have run.
    mWait->isWaitForShown = true;
}

std::string BUController::ToString() const {
    return fmt::format("[{0}-{1}-State:{2}-cmd:{3}]", uiName(), prefabName(), ULifeStateName(state), URequestCmdName(requestCmd));
}

void BUController::OnBorn(const std::string& pName) {
    state = ULifeState::None;
    SetLayer(UViewLayer::Middle);
    name = pName;
    // Stays off until SetTween or SwitchTween(true) turns it on.
    tweenSwitch = false;
    tweenChangeValue = true;
}

IUIViewData* BUController::HideSelf(bool pHasTween) {
    // Hide runs first, and the tween choice is then set on the object it returns.
    ModuleHub::UI()->Hide(this)->ChangeTween(pHasTween);
    return this;
}

void BUController::KillTween() {
    // tween() gives null when no effect is set or its component is gone, and there is nothing to
    // stop then.
    if (IUITweenEffect* effect = tween()) effect->Kill();
}

void BUController::CheckInitEvent() {
    if (isInit) return;
    // Raised before the call, so an OnUIInit that leads back here does not run a second time.
    isInit = true;
    OnUIInit();
}

// Runs the callbacks of one step and clears both members on every way out, so they are not
// delivered again at the next one. A TvGameException is logged and ends here; other exceptions go
// on to the caller. When a callback taking the window throws, the plain ones are skipped, yet
// cleared as well.
void BUController::Deliver(TvGameAction<BUController*>& pWithWindow, TvGameAction<>& pPlain) {
    try {
        if (pWithWindow) pWithWindow.Invoke(this);
        if (pPlain) pPlain.Invoke();
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "");
    } catch (...) {
        pWithWindow.Clear();
        pPlain.Clear();
        throw;
    }
    // Clearing after the calls also removes a callback that one of them has just registered for
    // this same step.
    pWithWindow.Clear();
    pPlain.Clear();
}

void BUController::InvokePreloadCallback() { Deliver(mPreloadCallback, mPreloadCallback1); }
void BUController::InvokeWillShowCallback() { Deliver(mWillShowCallback, mWillShowCallback1); }
void BUController::InvokeShownCallback() { Deliver(mShownCallback, mShownCallback1); }
void BUController::InvokeWillHideCallback() { Deliver(mWillHideCallback, mWillHideCallback1); }
void BUController::InvokeDisposeCallback() { Deliver(mDisposeCallback, mDisposeCallback1); }

void BUController::InvokeHidedCallback() {
    // Lowering the flag in a destructor releases WaitForHided even when Deliver lets an exception
    // through, and still not before the callbacks have run.
    struct ClearFlag {
        WaitFlags& flags;
        ~ClearFlag() { flags.isWaitForHided = false; }
    } clear{*mWait};
    Deliver(mHideCallback, mHideCallback1);
}

void BUController::ShowGameObject() {
    Eng::GameObject* go = gameObject();
    if (!go) return;
    Eng::Transform* t = go->transform();
    Eng::Vector3 p = t->localPosition();
    // Undoes the shift made by HideGameObject. x becomes 0, not its former value: a window at x
    // 120 comes back at 0, with y and z kept.
    t->SetLocalPosition({0, p.y, p.z});
    go->SetActive(true);
}

void BUController::HideGameObject() {
    Eng::GameObject* go = gameObject();
    if (!go) return;
    Eng::Transform* t = go->transform();
    Eng::Vector3 p = t->localPosition();
    // Sets a fixed x instead of subtracting, so hiding twice does not push the window further out.
    t->SetLocalPosition({-5000, p.y, p.z});
    go->SetActive(false);
}

void BUController::DestoryGameObject() {
    // Done before the check below, so the timers stop even when there is no game object. In that
    // case the state is left as it is.
    ClearUITimer();
    Eng::GameObject* go = gameObject();
    if (!go) return;
    Eng::Destroy(go);
    // Dropped together with the object, so that later calls on this window do not reach what was
    // destroyed.
    mGameObject.Reset();
    mTweenComponent.Reset();
    mTween = nullptr;
    state = ULifeState::None;
}

Eng::Transform* BUController::transform() const {
    Eng::GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

// Null both without a game object and when its transform is of another kind; dynamic_cast passes a
// null pointer through.
Eng::RectTransform* BUController::rectTransform() const { return dynamic_cast<Eng::RectTransform*>(transform()); }

// mTween is a raw pointer and says nothing about whether the effect still exists, so it is handed
// out only while mTweenComponent holds.
IUITweenEffect* BUController::tween() const { return mTweenComponent ? mTween : nullptr; }

void BUController::SetTween(IUITweenEffect* pTween) {
    mTween = pTween;
    mTweenComponent.Reset();
    // Only an effect that is also an Eng::Component can be tracked through mTweenComponent. Null
    // or an effect of another kind is let go, and tween() then gives null.
    if (auto* component = dynamic_cast<Eng::Component*>(pTween))
        mTweenComponent = std::static_pointer_cast<Eng::Component>(component->shared_from_this());
    else mTween = nullptr;
    // Turned on even when pTween was let go, so this flag alone does not prove that there is an
    // effect.
    tweenSwitch = true;
}

// --- timers ---

TimerManager* BUController::BeginTimer(const std::string& pKey) {
    // Frees the key first, so the window lists at most one timer under it; adding with a key in
    // use replaces the earlier timer.
    StopUITimerWithKey(pKey);
    return ModuleHub::Timer();
}

// Records the timer and passes it straight through, so the caller can go on setting it up.
ITimerData* BUController::Keep(const std::string& pKey, ITimerData* pVo) {
    AddToDic(pKey, pVo);
    return pVo;
}

using CB = TimerManager::Callback;
using ICB = TimerManager::IntCallback;
using SCB = TimerManager::StringCallback;

// The Add methods from here on follow one pattern: BeginTimer frees key k, the matching
// TimerManager method makes the timer from callback c, and Keep lists it under k. The type of the
// callback picks the overload, and v, where present, is handed on as its argument. A new kind of
// timer should keep these three steps, or ClearUITimer will not find it.
ITimerData* BUController::AddUpdateTimer(const std::string& k, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->Update(std::move(c)));
}
ITimerData* BUController::AddUpdateTimer(const std::string& k, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->Update(std::move(c), v));
}
ITimerData* BUController::AddUpdateTimer(const std::string& k, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->Update(std::move(c), std::move(v)));
}
// In the Wait variants w goes to the TimerManager method ahead of the callback.
ITimerData* BUController::AddWaitUpdateTimer(const std::string& k, int w, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitUpdate(w, std::move(c)));
}
ITimerData* BUController::AddWaitUpdateTimer(const std::string& k, int w, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitUpdate(w, std::move(c), v));
}
ITimerData* BUController::AddWaitUpdateTimer(const std::string& k, int w, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitUpdate(w, std::move(c), std::move(v)));
}
ITimerData* BUController::AddLateUpdateTimer(const std::string& k, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->LateUpdate(std::move(c)));
}
ITimerData* BUController::AddLateUpdateTimer(const std::string& k, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->LateUpdate(std::move(c), v));
}
ITimerData* BUController::AddLateUpdateTimer(const std::string& k, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->LateUpdate(std::move(c), std::move(v)));
}
ITimerData* BUController::AddWaitLateUpdate(const std::string& k, int w, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitLateUpdate(w, std::move(c)));
}
ITimerData* BUController::AddWaitLateUpdate(const std::string& k, int w, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitLateUpdate(w, std::move(c), v));
}
ITimerData* BUController::AddWaitLateUpdate(const std::string& k, int w, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitLateUpdate(w, std::move(c), std::move(v)));
}
ITimerData* BUController::AddFixUpdateTimer(const std::string& k, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->FixUpdate(std::move(c)));
}
ITimerData* BUController::AddFixUpdateTimer(const std::string& k, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->FixUpdate(std::move(c), v));
}
ITimerData* BUController::AddFixUpdateTimer(const std::string& k, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->FixUpdate(std::move(c), std::move(v)));
}
ITimerData* BUController::AddWaitFixUpdateTimer(const std::string& k, int w, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitFixUpdate(w, std::move(c)));
}
ITimerData* BUController::AddWaitFixUpdateTimer(const std::string& k, int w, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitFixUpdate(w, std::move(c), v));
}
ITimerData* BUController::AddWaitFixUpdateTimer(const std::string& k, int w, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitFixUpdate(w, std::move(c), std::move(v)));
}
ITimerData* BUController::AddGameSecondTimer(const std::string& k, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->GameSecond(std::move(c)));
}
ITimerData* BUController::AddGameSecondTimer(const std::string& k, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->GameSecond(std::move(c), v));
}
ITimerData* BUController::AddGameSecondTimer(const std::string& k, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->GameSecond(std::move(c), std::move(v)));
}
// Here and in AddWaitWorldSecondTimer the wait is a float, while the update kinds above take an
// int, so a wait of 0.5 keeps its fraction only in these two.
ITimerData* BUController::AddWaitGameSecondTimer(const std::string& k, float w, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitGameSecond(w, std::move(c)));
}
ITimerData* BUController::AddWaitGameSecondTimer(const std::string& k, float w, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitGameSecond(w, std::move(c), v));
}
ITimerData* BUController::AddWaitGameSecondTimer(const std::string& k, float w, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitGameSecond(w, std::move(c), std::move(v)));
}
ITimerData* BUController::AddWorldSecondTimer(const std::string& k, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WorldSecond(std::move(c)));
}
ITimerData* BUController::AddWorldSecondTimer(const std::string& k, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WorldSecond(std::move(c), v));
}
ITimerData* BUController::AddWorldSecondTimer(const std::string& k, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WorldSecond(std::move(c), std::move(v)));
}
ITimerData* BUController::AddWaitWorldSecondTimer(const std::string& k, float w, CB c) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitWorldSecond(w, std::move(c)));
}
ITimerData* BUController::AddWaitWorldSecondTimer(const std::string& k, float w, ICB c, int v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitWorldSecond(w, std::move(c), v));
}
ITimerData* BUController::AddWaitWorldSecondTimer(const std::string& k, float w, SCB c, std::string v) {
    TimerManager* t = BeginTimer(k);
    return Keep(k, t->WaitWorldSecond(w, std::move(c), std::move(v)));
}

void BUController::StopUITimerWithKey(const std::string& pKey) {
    // Only keys listed by this window are passed on to Stop. An unknown key is simply ignored,
    // which lets BeginTimer call this without checking.
    if (!mAllTimerInUI.ContainsKey(pKey)) return;
    ModuleHub::Timer()->Stop(pKey);
    mAllTimerInUI.Remove(pKey);
}

void BUController::AddToDic(const std::string& pKey, ITimerData* pVo) {
    mAllTimerInUI.Set(pKey, pVo);
    // The id equals the list key, because StopUITimerWithKey and ClearUITimer later hand that key
    // to Stop. A null timer is listed but gets no id.
    if (pVo) pVo->SetId(pKey);
}

void BUController::ClearUITimer() {
    if (mAllTimerInUI.Count() == 0) return;
    TimerManager* timers = ModuleHub::Timer();
    // The list is emptied after the loop, since taking entries out one by one would change it
    // while it is being walked.
    for (const auto& entry : mAllTimerInUI) timers->Stop(entry.first);
    mAllTimerInUI.Clear();
}

// Covers the whole way from the start of showing to the finished state.
bool BUController::IsShowing() const {
    return state == ULifeState::ShowStart || state == ULifeState::ShowAnim || state == ULifeState::Showed;
}

// Narrower than IsShowing: ShowStart does not count, and the request must still be Show. A window
// in state Showed whose requestCmd has changed gives true there and false here.
bool BUController::IsShowed() const {
    return (state == ULifeState::ShowAnim || state == ULifeState::Showed) && requestCmd == URequestCmd::Show;
}

// Includes Hided, so it stays true after the hiding is over.
bool BUController::IsHiding() const {
    return state == ULifeState::HideStart || state == ULifeState::HideAnim || state == ULifeState::Hided;
}

// Covers only the closing under way; unlike IsHiding it has no finished state.
bool BUController::IsClosing() const { return state == ULifeState::CloseStart || state == ULifeState::CloseAnim; }

} // namespace Lorq
