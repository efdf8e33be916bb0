/*
 * Keeps everything the framework knows about one window: request settings, life-cycle state, scene
 * object, agent, transition effect, timers and event subscribers. Requests first chain settings
 * and subscriptions onto the controller. The framework then calls an OnUI hook for each life-cycle
 * step, and the hook's base version passes the event on to the matching Invoke method and so to
 * the subscribers. Preloading has an Invoke method but no hook, so a window class cannot override
 * that step here. Timers are recorded by key in a table of the window's own, which is what lets
 * them end with it.
 */
#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/base/ExDictionary.h"
#include "framework/events/TvGameAction.h"
#include "framework/scheduling/ITimerData.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/ui/IUITweenEffect.h"
#include "framework/ui/IUIViewData.h"
#include "framework/ui/UControllerAgentBase.h"
#include "framework/ui/ULifeState.h"
#include "framework/ui/URequestCmd.h"
#include "framework/ui/UViewLayer.h"

namespace Lorq {

// Base of every window controller. A window class derives from it, is default-constructible,
// names its asset module (uiName) and template (prefabName), usually fixes its layer, and
// overrides the hooks it needs. The window manager drives it; nobody else constructs one.
//
// Overrides of OnUIWillShow, OnUIShown, OnUIWillHide, OnUIHided and OnUIDispose must call the
// base, which delivers the event to its subscribers.
class BUController : public IUIViewData {
public:
    using AgentFactory = std::unique_ptr<UControllerAgentBase> (*)();

    BUController() = default;
    ~BUController() override;
    // Subscribers and the transition effect are handed a pointer to this very object, so a window
    // keeps one identity; the unique_ptr agent rules out a member-wise copy as well.
    BUController(const BUController&) = delete;
    BUController& operator=(const BUController&) = delete;

    // --- settings chained on a request ---
    IUIViewData* ChangeTween(bool pHasTween) override;
    IUIViewData* SwitchTween(bool pHasTween) override;
    IUIViewData* SetOrder(int pOrder) override;
    IUIViewData* SetUiData(std::any pData) override;
    int GetCloseTag() const override { return closeTag; }
    int GetOpenTag() const override { return openTag; }
    // Declared here and not in IUIViewData, while every setter returns IUIViewData*. In a chain it
    // must therefore come first: SetCloseTag(3)->SetOrder(5) compiles, SetOrder(5)->SetCloseTag(3)
    // does not.
    IUIViewData* SetCloseTag(int pTag);

    // --- one-shot life-cycle subscriptions ---
    IUIViewData* OnPreloaded(WindowCallback pCallback) override;
    // The callable's parameters pick the overload: a lambda taking nothing lands here, one taking
    // a BUController* lands in the version above. A bare nullptr fits both and does not compile.
    // The same holds for the other subscription pairs below.
    IUIViewData* OnPreloaded(Callback pCallback) override;
    IUIViewData* OnWillShow(WindowCallback pCallback) override;
    IUIViewData* OnWillShow(Callback pCallback) override;
    IUIViewData* OnShown(WindowCallback pCallback) override;
    IUIViewData* OnShown(Callback pCallback) override;
    IUIViewData* OnWillHide(WindowCallback pCallback) override;
    IUIViewData* OnWillHide(Callback pCallback) override;
    IUIViewData* OnHided(WindowCallback pCallback) override;
    IUIViewData* OnHided(Callback pCallback) override;
    IUIViewData* OnDispose(WindowCallback pCallback) override;
    IUIViewData* OnDispose(Callback pCallback) override;
    // Start the routine before the step that causes the event. It waits for the next delivery, so
    // one that has already gone by does not end it.
    Eng::Routine WaitForHided() override;
    Eng::Routine WaitForShown() override;

    // --- what a window class declares ---
    virtual std::string uiName() const = 0;
    virtual std::string prefabName() const = 0;
    // A plain function pointer, so the factory cannot carry captured state. A window with an agent
    // type of its own overrides this and returns the address of that type's Create instantiation.
    virtual AgentFactory agentType() const { return &UControllerAgentBase::Create<UControllerAgentBase>; }
    // A class that fixes its layer by overriding this no longer reads mLayer, so a later SetLayer
    // call changes the member but not the answer given here.
    virtual UViewLayer layer() const { return mLayer; }
    virtual void SetLayer(UViewLayer pLayer) { mLayer = pLayer; }

    // --- hooks ---
    // Asked on every open request; false refuses it.
    virtual bool OnUIOpenRequest() { return true; }
    // The base versions of this hook, OnUIInit and OnOrderChange are empty, so overrides of these
    // three need not call them.
    virtual void OnCommand(int /*pCmd*/) {}
    // Once per controller, on its first show, after the scene object exists.
    virtual void OnUIInit() {}
    // Where an override places the base call decides the order: its code before the call runs
    // ahead of the subscribers, its code after the call sees whatever they changed.
    virtual void OnUIWillShow() { InvokeWillShowCallback(); }
    virtual void OnUIShown();
    virtual void OnUIWillHide() { InvokeWillHideCallback(); }
    virtual void OnUIHided() { InvokeHidedCallback(); }
    virtual void OnUIDispose() { InvokeDisposeCallback(); }
    // After a new sorting order reached the window's canvas.
    virtual void OnOrderChange() {}

    virtual std::string ToString() const;

    // --- framework side ---
    void OnBorn(const std::string& pName);
    // Shares its name with the two subscription methods but takes no argument: OnDispose() runs
    // the dispose hook now, OnDispose(callback) only registers for it.
    void OnDispose() { OnUIDispose(); }
    IUIViewData* HideSelf(bool pHasTween);
    void KillTween();
    void CheckInitEvent();

    void InvokePreloadCallback();
    void InvokeWillShowCallback();
    void InvokeShownCallback();
    void InvokeWillHideCallback();
    void InvokeHidedCallback();
    void InvokeDisposeCallback();

    // Adding and removing subscribers per list.
    TvGameAction<BUController*>& preloadCallback() { return mPreloadCallback; }
    // These accessors expose the lists themselves, which is the way to remove a subscriber again;
    // the chained methods can only add. An entry added here is still dropped after the next
    // delivery.
    TvGameAction<>& preloadCallback1() { return mPreloadCallback1; }
    TvGameAction<BUController*>& willShowCallback() { return mWillShowCallback; }
    TvGameAction<>& willShowCallback1() { return mWillShowCallback1; }
    TvGameAction<BUController*>& shownCallback() { return mShownCallback; }
    TvGameAction<>& shownCallback1() { return mShownCallback1; }
    TvGameAction<BUController*>& willHideCallback() { return mWillHideCallback; }
    TvGameAction<>& willHideCallback1() { return mWillHideCallback1; }
    TvGameAction<BUController*>& hideCallback() { return mHideCallback; }
    TvGameAction<>& hideCallback1() { return mHideCallback1; }
    TvGameAction<BUController*>& disposeCallback() { return mDisposeCallback; }
    TvGameAction<>& disposeCallback1() { return mDisposeCallback1; }

    // The named control of the template (see UControllerAgentBase::Get<T>).
    template <class T>
    T* GetComp(const std::string& pName) const {
        // Without an agent the answer is null instead of a crash, so callers that may run early
        // must test the result.
        return agent ? agent->Get<T>(pName) : nullptr;
    }

    bool HasGameObject() const { return gameObject() != nullptr; }
    void ShowGameObject();
    void HideGameObject();
    void DestoryGameObject();

    // Can be null, which is what HasGameObject tests for; check before dereferencing.
    Eng::GameObject* gameObject() const { return mGameObject.Get(); }
    Eng::Transform* transform() const;
    Eng::RectTransform* rectTransform() const;
    void SetGameObject(const std::shared_ptr<Eng::GameObject>& pGo) { mGameObject = pGo; }

    // The transition effect; setting it also switches transitions on.
    IUITweenEffect* tween() const;
    void SetTween(IUITweenEffect* pTween);

    // --- window timers, stopped with the window; keys are ids in the one timer manager ---
    ITimerData* AddUpdateTimer(const std::string& pKey, TimerManager::Callback pCallback);
    ITimerData* AddUpdateTimer(const std::string& pKey, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddUpdateTimer(const std::string& pKey, TimerManager::StringCallback pCallback, std::string pValue);
    // The wait is an int here and in the late and fixed variants, while the second-based timers
    // take a float. A fraction is cut off by the conversion: passing 0.5f arrives as 0.
    ITimerData* AddWaitUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::Callback pCallback);
    ITimerData* AddWaitUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWaitUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddLateUpdateTimer(const std::string& pKey, TimerManager::Callback pCallback);
    ITimerData* AddLateUpdateTimer(const std::string& pKey, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddLateUpdateTimer(const std::string& pKey, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddWaitLateUpdate(const std::string& pKey, int pWaitTime, TimerManager::Callback pCallback);
    ITimerData* AddWaitLateUpdate(const std::string& pKey, int pWaitTime, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWaitLateUpdate(const std::string& pKey, int pWaitTime, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddFixUpdateTimer(const std::string& pKey, TimerManager::Callback pCallback);
    ITimerData* AddFixUpdateTimer(const std::string& pKey, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddFixUpdateTimer(const std::string& pKey, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddWaitFixUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::Callback pCallback);
    ITimerData* AddWaitFixUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWaitFixUpdateTimer(const std::string& pKey, int pWaitTime, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddGameSecondTimer(const std::string& pKey, TimerManager::Callback pCallback);
    ITimerData* AddGameSecondTimer(const std::string& pKey, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddGameSecondTimer(const std::string& pKey, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddWaitGameSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::Callback pCallback);
    ITimerData* AddWaitGameSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWaitGameSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::StringCallback pCallback,
                                       std::string pValue);
    ITimerData* AddWorldSecondTimer(const std::string& pKey, TimerManager::Callback pCallback);
    ITimerData* AddWorldSecondTimer(const std::string& pKey, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWorldSecondTimer(const std::string& pKey, TimerManager::StringCallback pCallback, std::string pValue);
    ITimerData* AddWaitWorldSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::Callback pCallback);
    ITimerData* AddWaitWorldSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::IntCallback pCallback, int pValue);
    ITimerData* AddWaitWorldSecondTimer(const std::string& pKey, float pWaitTime, TimerManager::StringCallback pCallback,
                                        std::string pValue);
    void StopUITimerWithKey(const std::string& pKey);
    void AddToDic(const std::string& pKey, ITimerData* pVo);
    void ClearUITimer();
    // Refers to the live table, not a snapshot: later additions and removals show through it, and
    // it must not outlive the controller.
    const ExDictionary<std::string, ITimerData*>& allTimerInUI() const { return mAllTimerInUI; }

    // --- state ---
    bool IsShowing() const;
    bool IsShowed() const;
    bool IsHiding() const;
    bool IsClosing() const;

    std::string name;
    // Owned by the controller: assigning a new agent destroys the old one, and pointers to the old
    // agent dangle from then on.
    std::unique_ptr<UControllerAgentBase> agent;
    URequestCmd requestCmd = URequestCmd::None;
    bool isInit = false;
    bool isLayerDirty = true;
    int orderIndex = 0;
    int zPos = 0;
    int order = 0;
    ULifeState state = ULifeState::None;
    // Both tags start at 0, so a request that really uses 0 cannot be told from one that set no
    // tag.
    int openTag = 0;
    int closeTag = 0;
    // Empty until set. Reading needs the exact stored type: SetUiData("abc") stores a const char*,
    // so std::any_cast<std::string> on it throws. Wrap the text in std::string first, or use the
    // pointer form of any_cast, which yields null on a mismatch.
    std::any uiData;
    // Off at the start because a new window has no effect yet; SetTween turns transitions on
    // together with the effect.
    bool tweenSwitch = false;
    bool tweenChangeValue = true;

    // The flags the wait routines watch; shared so a routine outlives a closed window safely.
    struct WaitFlags {
        // One flag per event, not per routine, so several routines waiting on the same window
        // watch the same value.
        bool isWaitForHided = false;
        bool isWaitForShown = false;
    };
    // Dereferenced without a test because mWait is filled when the controller is constructed; keep
    // it non-null.
    bool isWaitForHided() const { return mWait->isWaitForHided; }
    bool isWaitForShown() const { return mWait->isWaitForShown; }

private:
    // Stops the key's timer and hands back the timer manager for the new one.
    TimerManager* BeginTimer(const std::string& pKey);
    // Comes after BeginTimer in every Add method. In the reverse order BeginTimer would stop the
    // timer just created under the same key.
    ITimerData* Keep(const std::string& pKey, ITimerData* pVo);
    // Delivers one event: the window list, then the argument-less one; both emptied afterwards.
    void Deliver(TvGameAction<BUController*>& pWithWindow, TvGameAction<>& pPlain);

    // Applies to a class that neither overrides layer() nor has SetLayer called on it.
    UViewLayer mLayer = UViewLayer::Middle;
    Eng::Handle<Eng::GameObject> mGameObject;
    Eng::Handle<Eng::Component> mTweenComponent;
    // A raw pointer that neither owns the effect nor notices its end. It has to change together
    // with mTweenComponent, the handle to the component.
    IUITweenEffect* mTween = nullptr;
    std::shared_ptr<WaitFlags> mWait = std::make_shared<WaitFlags>();

    // The two signatures need separate lists, so registration order holds only within a list. If a
    // plain callback A is added first and a window callback B second, B still runs before A.
    TvGameAction<> mPreloadCallback1;
    TvGameAction<BUController*> mPreloadCallback;
    TvGameAction<> mWillShowCallback1;
    TvGameAction<BUController*> mWillShowCallback;
    TvGameAction<> mShownCallback1;
    TvGameAction<BUController*> mShownCallback;
    TvGameAction<> mWillHideCallback1;
    TvGameAction<BUController*> mWillHideCallback;
    TvGameAction<> mHideCallback1;
    TvGameAction<BUController*> mHideCallback;
    TvGameAction<> mDisposeCallback1;
    TvGameAction<BUController*> mDisposeCallback;

    // Holds one timer per key as a raw pointer, so an entry must leave the table before its timer
    // object goes away.
    ExDictionary<std::string, ITimerData*> mAllTimerInUI;
};

} // namespace Lorq
