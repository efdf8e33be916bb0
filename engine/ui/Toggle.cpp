/*
 * Carries one on/off value from a click or a caller to the graphic, the group and the listeners.
 * All changes made here at run time go through SetIsOn, which stores the value, lets the group
 * switch the others off, updates the graphic and then calls listeners. The group keeps plain
 * pointers, so a toggle must unregister before it goes away.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Eng {

Toggle::~Toggle() {
    if (ToggleGroup* g = mGroup.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGraphic(Graphic* pGraphic) {
    mGraphic = pGraphic ? Handle<Graphic>(std::static_pointer_cast<Graphic>(pGraphic->shared_from_this())) : Handle<Graphic>();
    ShowGraphic();
}

ToggleGroup* Toggle::group() const { return mGroup.Get(); }

void Toggle::SetGroup(ToggleGroup* pGroup) {
    if (ToggleGroup* old = mGroup.Get()) old->UnregisterToggle(this);
    mGroup = pGroup ? Handle<ToggleGroup>(std::static_pointer_cast<ToggleGroup>(pGroup->shared_from_this())) : Handle<ToggleGroup>();
    if (pGroup) {
        pGroup->RegisterToggle(this);
        // A newcomer that is on wins: the toggle that was on before it is switched off.
        if (mIsOn) pGroup->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool pOn, bool pNotify) {
    // Setting the same value again does nothing, so no listener hears a change that did not
    // happen.
    if (mIsOn == pOn) return;
    ToggleGroup* g = mGroup.Get();
    mIsOn = pOn;
    // With A on and B turned on, A goes off and A's listeners run first, already seeing B on; B's
    // own listeners come last.
    if (pOn && g) g->NotifyToggleOn(this);
    ShowGraphic();
    if (pNotify) onValueChanged.Invoke(mIsOn);
}

void Toggle::OnPointerClick(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    ToggleGroup* g = mGroup.Get();
    // Only clicks are held to allowSwitchOff; SetIsOn(false) from code still works.
    if (mIsOn && g && !g->allowSwitchOff) return;
    SetIsOn(!mIsOn);
}

void Toggle::Start() {
    if (!graphicPath.empty() && !mGraphic) {
        Transform* found = transform()->Find(graphicPath);
        Graphic* g = found ? found->gameObject()->GetComponent<Graphic>() : nullptr;
        if (g) SetGraphic(g);
        else Log::Error("Toggle on \"" + gameObject()->name + "\": no graphic at \"" + graphicPath + "\"");
    }
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = mGroup.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = mGraphic.Get()) g->SetEnabled(mIsOn);
}

const ComponentFields& Toggle::Fields() {
    // Read before the toggle wakes: no group or graphic to tell yet.
    static const ComponentFields sFields = ComponentFields::Of<Toggle>("Toggle", &Selectable::Fields(),
                                                                       {
                                                                           {"isOn", &Toggle::mIsOn},
                                                                           {"graphic", &Toggle::graphicPath},
                                                                       });
    return sFields;
}

} // namespace Eng
