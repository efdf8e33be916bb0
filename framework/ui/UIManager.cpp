/*
 * Takes windows through opening, preloading, hiding and closing by queued commands. A request
 * marks the window with a command and a start state and puts it in mWaitList; the next FrameUpdate
 * carries it out. Show and preload pass through WindowLoadHelper and then reach ExecRequestCmd,
 * while hide and close go there directly. Each transition ends in an AfterTween method, which goes
 * on only if its command is still the window's latest. An already shown window that is asked to
 * open is raised at once, without the queue.
 */
#include "framework/ui/UIManager.h"

#include "framework/app/ModuleHub.h"
#include "framework/base/ListPool.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/ui/WindowLayoutHelper.h"
#include "framework/ui/WindowLoadHelper.h"
#include "framework/ui/WindowRefreshHelper.h"
#include "framework/ui/WindowTweenHelper.h"

namespace Lorq {

UIManager::~UIManager() {
    // Covers a manager destroyed without a Dispose event; the frame driver would otherwise call
    // into a deleted object.
    if (mSubscribed) ModuleHub::Mono()->update().Remove(this, &UIManager::FrameUpdate);
}

void UIManager::OnEvent(ModuleState pState) {
    TvGameModule::OnEvent(pState);
    if (pState == ModuleState::Init) {
        UIComponentTypes::Register();
        WindowOrderHelper::Init();
        WindowLayoutHelper::Init();
        // The flag keeps a second Init from adding FrameUpdate twice.
        if (!mSubscribed) ModuleHub::Mono()->update().Add(this, &UIManager::FrameUpdate);
        mSubscribed = true;
    } else if (pState == ModuleState::Dispose) {
        Dispose();
    }
}

void UIManager::Dispose() {
    WindowOrderHelper::Clear();
    WindowLayoutHelper::Clear();
    // Controllers leave the cache before the records their callbacks sit in are deleted.
    std::exception_ptr failure;
    // An exception from Clear is held until the load records, the queue and the subscription are
    // dealt with, and only then thrown on.
    try {
        WindowFactoryHelper::Clear();
    } catch (...) {
        failure = std::current_exception();
    }
    WindowLoadHelper::ClearData();
    ClearWait();
    mTempList.Clear();
    mClosed.Clear();
    if (mSubscribed) ModuleHub::Mono()->update().Remove(this, &UIManager::FrameUpdate);
    mSubscribed = false;
    if (failure) std::rethrow_exception(failure);
}

void UIManager::AddWait(BUController* pObj, URequestCmd pState) {
    // The newest command replaces the former one even if the window is already queued. Show
    // followed by Close in one frame leaves a single entry that says Close, and mCmdCount rises by
    // 1, not 2.
    pObj->requestCmd = pState;
    if (mWaitList.Contains(pObj)) return;
    mWaitList.Add(pObj);
    ++mCmdCount;
}

void UIManager::ClearWait() {
    mWaitList.Clear();
    mCmdCount = 0;
}

IUIViewData* UIManager::QueueOpenCmd(BUController* pObj) {
    if (pObj->state == ULifeState::Showed) {
        WindowOrderHelper::MoveToUp(pObj);
        pObj->OnUIShown();
        return pObj;
    }
    AddWait(pObj, URequestCmd::Show);
    pObj->state = ULifeState::ShowStart;
    // The window enters the order at request time, before its load has begun.
    WindowOrderHelper::Register(pObj);
    return pObj;
}

IUIViewData* UIManager::QueuePreLoadCmd(BUController* pObj) {
    pObj->state = ULifeState::PreLoad;
    AddWait(pObj, URequestCmd::PreLoad);
    return pObj;
}

IUIViewData* UIManager::Hide(BUController* pObj) {
    if (pObj && !pObj->IsHiding() && !pObj->IsClosing()) {
        AddWait(pObj, URequestCmd::Hide);
        pObj->state = ULifeState::HideStart;
        WindowOrderHelper::Remove(pObj);
    }
    return pObj;
}

IUIViewData* UIManager::Close(BUController* pObj) {
    if (!pObj || pObj->IsClosing()) return pObj;
    AddWait(pObj, URequestCmd::Close);
    pObj->state = ULifeState::CloseStart;
    WindowOrderHelper::Remove(pObj);
    return nullptr;
}

void UIManager::DisposeModule(BUController* pObj, bool pAnim) {
    if (!pObj) return;
    for (BUController* mate : WindowFactoryHelper::FindModules(pObj)) {
        if (!mate->isInit) continue;
        // The choice is set before the request because the close and its transition run in a later
        // FrameUpdate.
        mate->SwitchTween(pAnim);
        Close(mate);
    }
}

void UIManager::SendCommand(BUController* pUiObj, int pCmd) {
    if (pUiObj && pUiObj->isInit) pUiObj->OnCommand(pCmd);
}

void UIManager::ForEachShowUI(const std::function<void(BUController*)>& pAction) {
    // On a copy: the action may open windows, which adds to the cache.
    ExList<BUController*>* shown = ListPool<BUController*>::Get();
    for (const auto& [key, controller] : WindowFactoryHelper::cacheObjs())
        if (controller->IsShowed()) shown->Add(controller.get());
    // The guard returns the list to its pool also when pAction throws something other than
    // TvGameException, which leaves this method.
    struct Release {
        ExList<BUController*>* list;
        ~Release() { ListPool<BUController*>::Release(list); }
    } release{shown};
    for (BUController* window : *shown) {
        try {
            pAction(window);
        } catch (const TvGameException& e) {
            TLogger::LogEx(e, "");
        }
    }
}

void UIManager::FrameUpdate() {
    // A frame without requests also leaves mClosed alone, so closed controllers live on until a
    // frame that has some.
    if (mCmdCount == 0) return;
    mClosed.Clear();
    mTempList.Clear();
    // The batch runs on a copy, with the wait list emptied first. A request made by a window's
    // callback therefore lands in mWaitList for the next frame instead of growing this loop or
    // being wiped after it.
    mTempList.AddRange(mWaitList);
    ClearWait();
    for (int i = 0; i < mTempList.Count(); ++i) {
        BUController* window = mTempList[i];
        const URequestCmd cmd = window->requestCmd;
        if (cmd == URequestCmd::Show || cmd == URequestCmd::PreLoad)
            WindowLoadHelper::Load(window, [this](BUController* w) { ExecRequestCmd(w); });
        else ExecRequestCmd(window);
    }
    mTempList.Clear();
}

void UIManager::ExecRequestCmd(BUController* pUiObj) {
    // requestCmd is read again here, not passed along from FrameUpdate. A window asked to hide
    // while it was loading thus takes the hide branch when its load ends.
    switch (pUiObj->requestCmd) {
        case URequestCmd::PreLoad: ExecPreloadCmd(pUiObj); break;
        case URequestCmd::Show: ExecShowCmd(pUiObj); break;
        case URequestCmd::Hide: ExecHideCmd(pUiObj); break;
        case URequestCmd::Close: ExecCloseCmd(pUiObj); break;
        case URequestCmd::None: break;
    }
}

void UIManager::ExecPreloadCmd(BUController* pUiObj) {
    // Hidden before the callback runs, so whoever waits for the preload finds the window loaded
    // but not on view.
    pUiObj->HideGameObject();
    pUiObj->InvokePreloadCallback();
}

void UIManager::ExecShowCmd(BUController* pUiObj) {
    if (pUiObj->state == ULifeState::ShowAnim) return;
    if (pUiObj->state == ULifeState::Showed) {
        WindowOrderHelper::MoveToUp(pUiObj);
        pUiObj->OnUIShown();
        return;
    }
    pUiObj->state = ULifeState::ShowAnim;
    pUiObj->ShowGameObject();
    pUiObj->CheckInitEvent();
    WindowRefreshHelper::Refresh(pUiObj);
    pUiObj->OnUIWillShow();
    // Ends a transition still under way, such as an unfinished hide, before the next one starts on
    // the same window.
    pUiObj->KillTween();
    WindowTweenHelper::CheckTweenIn(pUiObj, [this](BUController* w) { AfterTweenViewTweenInEnd(w); });
}

void UIManager::AfterTweenViewTweenInEnd(BUController* pUiObj) {
    // A hide or close requested during the transition has replaced the command. Its start state
    // must stand, so the late end of the show is ignored.
    if (pUiObj->requestCmd != URequestCmd::Show) return;
    pUiObj->tweenChangeValue = pUiObj->tweenSwitch;
    pUiObj->OnUIShown();
    pUiObj->state = ULifeState::Showed;
}

void UIManager::ExecHideCmd(BUController* pUiObj) {
    if (!pUiObj->isInit) return;
    if (pUiObj->state == ULifeState::None || pUiObj->state == ULifeState::Hided || pUiObj->IsClosing()) return;
    pUiObj->state = ULifeState::HideAnim;
    WindowOrderHelper::Remove(pUiObj);
    pUiObj->OnUIWillHide();
    pUiObj->KillTween();
    WindowTweenHelper::CheckTweenOut(pUiObj, [this](BUController* w) { AfterTweenViewHideEvent(w); });
}

void UIManager::AfterTweenViewHideEvent(BUController* pUiObj) {
    // A window reopened during its hide transition carries Show by now and must not be hidden by
    // the old transition's end.
    if (pUiObj->requestCmd != URequestCmd::Hide) return;
    pUiObj->tweenChangeValue = pUiObj->tweenSwitch;
    pUiObj->HideGameObject();
    pUiObj->OnUIHided();
    pUiObj->state = ULifeState::Hided;
}

void UIManager::ExecCloseCmd(BUController* pUiObj) {
    if (!pUiObj->isInit || pUiObj->requestCmd != URequestCmd::Close) return;
    if (pUiObj->state == ULifeState::None || pUiObj->state == ULifeState::Closed) return;
    pUiObj->state = ULifeState::CloseAnim;
    WindowOrderHelper::Remove(pUiObj);
    pUiObj->OnUIWillHide();
    pUiObj->KillTween();
    WindowTweenHelper::CheckTweenOut(pUiObj, [this](BUController* w) { AfterTweenViewCloseEvent(w); });
}

void UIManager::AfterTweenViewCloseEvent(BUController* pUiObj) {
    if (pUiObj->requestCmd != URequestCmd::Close) return;
    pUiObj->tweenChangeValue = pUiObj->tweenSwitch;
    // No HideGameObject here, unlike after a hide: DirectClose destroys the object right away.
    pUiObj->OnUIHided();
    DirectClose(pUiObj);
}

void UIManager::DirectClose(BUController* pUiObj) {
    pUiObj->DestoryGameObject();
    pUiObj->OnUIDispose();
    // The cache may hold another controller under this name, so it gives up its entry only if that
    // is this one. mClosed then owns the controller, which keeps pUiObj valid for the unload and
    // the state change below.
    if (WindowFactoryHelper::Find(pUiObj->name) == pUiObj) mClosed.Add(WindowFactoryHelper::Take(pUiObj->name));
    WindowLoadHelper::Unload(pUiObj);
    pUiObj->state = ULifeState::Closed;
}

} // namespace Lorq
