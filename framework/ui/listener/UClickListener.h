#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/TvGameAction.h"
#include "framework/ui/listener/UClickGate.h"

namespace Lorq {

// Click handling for a control: single clicks at most one per 0.3 s, or double clicks (two within
// 0.2 s) when a double-click handler is set. Times are real time, unaffected by the time scale.
//
//   UClickListener::Get(closeButton)->onSingleClick.Add([this] { HideSelf(true); });
class UClickListener : public Eng::Component, public Eng::IPointerClickHandler {
public:
    static constexpr float kDuobleClickTime = 0.2f;
    static constexpr float kGapime = UClickGate::kGapime;

    const char* TypeName() const override { return "UClickListener"; }

    // Every accepted single click of any listener that uses the global event.
    static inline TvGameAction<> onEachClick;

    TvGameAction<Eng::GameObject*, int> onClick;
    TvGameAction<> onSingleClick;
    // When set, single clicks are no longer reported.
    TvGameAction<Eng::GameObject*, int> onDoubleClick;
    bool mUseGlobalEvent = true;
    int mData = -1;

    // The object's listener, added when missing; the object's graphic starts taking raycasts.
    static UClickListener* Get(Eng::GameObject* pGo);
    static UClickListener* Get(Eng::Component* pComp);
    static UClickListener* Get(Eng::GameObject* pGo, int pData);
    static UClickListener* Get(Eng::Component* pComp, int pData);

    void UseGlogalEvent(bool pUse) { mUseGlobalEvent = pUse; }

    void OnPointerClick(Eng::PointerEventData& pData) override;
    void OnDestroy() override;

    float lastClickTime() const { return mLastClickTime; }
    int clickCount() const { return mClickCount; }

private:
    void SingleClick();
    void DoubleClick();

    float mLastClickTime = 0;
    int mClickCount = 0;
};

} // namespace Lorq
