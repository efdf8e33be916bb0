#pragma once
#include <functional>
#include <memory>

#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/ui/BUController.h"
#include "framework/ui/WindowFactoryHelper.h"
#include "framework/ui/WindowOrderHelper.h"

namespace Lorq {

// The window manager: opens, preloads, hides and closes windows by class and sends them
// commands. Requests are queued and run in the manager's next frame update, so any number of
// requests for one window in one frame collapse into the last one.
class UIManager : public TvGameModule {
public:
    ~UIManager() override;

    void OnEvent(ModuleState pState) override;

    template <class T>
    IUIViewData* Open(int pTag = -1) {
        T* window = WindowFactoryHelper::Get<T>();
        if (!window) return nullptr;
        window->openTag = pTag;
        if (!window->OnUIOpenRequest()) return window;
        return QueueOpenCmd(window);
    }
    IUIViewData* QueueOpenCmd(BUController* pObj);

    template <class T>
    IUIViewData* PreLoad() {
        T* window = WindowFactoryHelper::Get<T>();
        return window ? QueuePreLoadCmd(window) : nullptr;
    }
    IUIViewData* QueuePreLoadCmd(BUController* pObj);

    template <class T>
    IUIViewData* Hide() {
        return Hide(Find<T>());
    }
    // Returns pObj (also when nothing was done).
    IUIViewData* Hide(BUController* pObj);

    template <class T>
    IUIViewData* Close() {
        return Close(Find<T>());
    }
    // Null when the close was queued; otherwise pObj unchanged.
    IUIViewData* Close(BUController* pObj);

    // Closes every shown-once window of T's module (T included), with or without the transition.
    template <class T>
    void Dispose(bool pAnim) {
        DisposeModule(WindowFactoryHelper::Get<T>(), pAnim);
    }
    void DisposeModule(BUController* pObj, bool pAnim);

    template <class T>
    void SendCommand(int pCmd) {
        SendCommand(Find<T>(), pCmd);
    }
    // Reaches only initialised windows; otherwise the command is dropped.
    void SendCommand(BUController* pUiObj, int pCmd);

    template <class T>
    T* Find() {
        return WindowFactoryHelper::Find<T>();
    }
    template <class T>
    T* Get() {
        return WindowFactoryHelper::Get<T>();
    }

    // pAction for every shown window in cache order; a framework exception is logged and the walk
    // goes on, any other ends it.
    void ForEachShowUI(const std::function<void(BUController*)>& pAction);
    BUController* GetTopUI(UViewLayer pLayer) { return WindowOrderHelper::GetTopUI(pLayer); }
    // The top window of the lowest layer that holds windows.
    BUController* GetTopUI() { return WindowOrderHelper::GetTopUI(); }
    bool IsViewShowInLayer(UViewLayer pLayer) { return WindowOrderHelper::IsViewShowInLayer(pLayer); }

    // The frame's request batch; subscribed to the frame driver while the module lives.
    void FrameUpdate();
    void ExecRequestCmd(BUController* pUiObj);

    int cmdCount() const { return mCmdCount; }
    const ExList<BUController*>& waitList() const { return mWaitList; }

private:
    void AddWait(BUController* pObj, URequestCmd pState);
    void ClearWait();

    void ExecPreloadCmd(BUController* pUiObj);
    void ExecShowCmd(BUController* pUiObj);
    void ExecHideCmd(BUController* pUiObj);
    void ExecCloseCmd(BUController* pUiObj);
    void AfterTweenViewTweenInEnd(BUController* pUiObj);
    void AfterTweenViewHideEvent(BUController* pUiObj);
    void AfterTweenViewCloseEvent(BUController* pUiObj);
    void DirectClose(BUController* pUiObj);
    void Dispose();

    ExList<BUController*> mWaitList;
    ExList<BUController*> mTempList;
    int mCmdCount = 0;
    // Closed controllers stay allocated until the next request batch, so that callers and
    // routines still holding one read the state Closed instead of freed memory.
    ExList<std::shared_ptr<BUController>> mClosed;
    bool mSubscribed = false;
};

} // namespace Lorq
