#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Press and long press: held for mLongTime game-seconds raises onLongPress once; a release
// within 2.5 s of pressed time raises onPress (also after a long press, whose time stops at
// mLongTime).
class ULongPressListener : public Eng::Component, public Eng::IPointerDownHandler, public Eng::IPointerUpHandler {
public:
    static constexpr float kPressLimit = 2.5f;

    const char* TypeName() const override { return "ULongPressListener"; }

    TvGameAction<> onPress;
    TvGameAction<> onLongPress;
    float mLongTime = 1;

    static ULongPressListener* Get(Eng::GameObject* pGo);
    static ULongPressListener* Get(Eng::Component* pComp);
    static ULongPressListener* Get(Eng::GameObject* pGo, int pData);
    static ULongPressListener* Get(Eng::Component* pComp, int pData);

    void OnPointerDown(Eng::PointerEventData& pData) override;
    void OnPointerUp(Eng::PointerEventData& pData) override;
    void Update() override;
    void OnDestroy() override;

    bool isPressed() const { return mPressed; }
    float pressTime() const { return mPressTime; }

private:
    bool mPressed = false;
    float mPressTime = 0;
};

} // namespace Lorq
