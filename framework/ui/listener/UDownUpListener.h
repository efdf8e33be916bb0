#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/TvGameAction.h"
#include "framework/ui/listener/UClickGate.h"

namespace Lorq {

// Pointer down and up on a control. A down within 0.3 s of the last accepted one is ignored; ups
// always come through.
class UDownUpListener : public Eng::Component, public Eng::IPointerDownHandler, public Eng::IPointerUpHandler {
public:
    static constexpr float kGapime = UClickGate::kGapime;

    const char* TypeName() const override { return "UDownUpListener"; }

    TvGameAction<Eng::GameObject*, int> onDown;
    TvGameAction<Eng::GameObject*, int> onUp;
    int mData = -1;

    static UDownUpListener* Get(Eng::GameObject* pGo);
    static UDownUpListener* Get(Eng::Component* pComp);
    static UDownUpListener* Get(Eng::GameObject* pGo, int pData);
    static UDownUpListener* Get(Eng::Component* pComp, int pData);

    void OnPointerDown(Eng::PointerEventData& pData) override;
    void OnPointerUp(Eng::PointerEventData& pData) override;
    void OnDestroy() override;

private:
    float mLastDownTime = 0;
};

} // namespace Lorq
