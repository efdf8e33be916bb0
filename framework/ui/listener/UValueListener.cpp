/*
 * Connects one standard control's change event to the matching typed action of the listener beside
 * it. Get finds or adds the listener, and the hook-up waits for Start, which picks the control by
 * a fixed order of look-ups. After that each change goes straight through to the action, with no
 * value stored here.
 */
#include "framework/ui/listener/UValueListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Lorq {

// Repeated calls for one object give the same listener, so its users share the four actions. Null
// in gives null out.
UValueListener* UValueListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    if (auto* found = pGo->GetComponent<UValueListener>()) return found;
    return pGo->AddComponent<UValueListener>().get();
}

UValueListener* UValueListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

// The control must be on the object by the time this runs, as it is not looked for again. Each
// action is tested when the event comes, so subscribing after the start works too.
void UValueListener::Start() {
    // The control's event outlives no one, but the handle keeps a late call harmless.
    Eng::Handle<UValueListener> self(std::static_pointer_cast<UValueListener>(shared_from_this()));
    if (auto* input = gameObject()->GetComponent<Eng::InputField>()) {
        input->onValueChanged.AddListener([self](const std::string& pText) {
            if (UValueListener* l = self.Get(); l && l->strChanged) l->strChanged.Invoke(pText);
        });
    } else if (auto* slider = gameObject()->GetComponent<Eng::Slider>()) {
        slider->onValueChanged.AddListener([self](float pValue) {
            if (UValueListener* l = self.Get(); l && l->floatChanged) l->floatChanged.Invoke(pValue);
        });
    } else if (auto* toggle = gameObject()->GetComponent<Eng::Toggle>()) {
        toggle->onValueChanged.AddListener([self](bool pOn) {
            if (UValueListener* l = self.Get(); l && l->boolChanged) l->boolChanged.Invoke(pOn);
        });
    } else if (auto* scroll = gameObject()->GetComponent<Eng::ScrollRect>()) {
        scroll->onValueChanged.AddListener([self](Eng::Vector2 pPos) {
            if (UValueListener* l = self.Get(); l && l->vec2Changed) l->vec2Changed.Invoke(pPos);
        });
    } else if (auto* dropdown = gameObject()->GetComponent<Eng::Dropdown>()) {
        // Shares floatChanged with the slider: index 2 arrives as 2.0f, and the subscriber turns
        // it back into an integer.
        dropdown->onValueChanged.AddListener([self](int pIndex) {
            if (UValueListener* l = self.Get(); l && l->floatChanged) l->floatChanged.Invoke(static_cast<float>(pIndex));
        });
    }
}

} // namespace Lorq
