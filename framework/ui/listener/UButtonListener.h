/*
 * Declares a button listener with handlers of its own, with or without a number, and one event
 * common to all buttons. Callers obtain it through Get() and then add their handlers.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/TvGameAction.h"
#include "framework/ui/listener/UClickGate.h"

namespace Lorq {

// A button's clicks, at most one per 0.3 s; every accepted click also raises onEachButtonClick.
class UButtonListener : public Eng::Component, public Eng::IPointerClickHandler {
public:
    static constexpr float kGapime = UClickGate::kGapime;

    const char* TypeName() const override { return "UButtonListener"; }

    static inline TvGameAction<> onEachButtonClick;

    TvGameAction<> onClick;
    TvGameAction<int> onIntClick;
    // Passed to onIntClick; stays -1 unless set, for instance by a Get() with pData.
    int mData = -1;

    static UButtonListener* Get(Eng::GameObject* pGo);
    static UButtonListener* Get(Eng::Component* pComp);
    static UButtonListener* Get(Eng::GameObject* pGo, int pData);
    static UButtonListener* Get(Eng::Component* pComp, int pData);

    void OnPointerClick(Eng::PointerEventData& pData) override;
    void OnDestroy() override;

private:
    // Real-time seconds; starting at 0, it also blocks clicks in the first 0.3 s of the run.
    float mLastClickTime = 0;
};

} // namespace Lorq
