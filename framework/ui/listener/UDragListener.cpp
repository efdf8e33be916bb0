/*
 * Returns an object's drag listener, adding one on first use; a null object or component gives
 * null.
 */
#include "framework/ui/listener/UDragListener.h"

namespace Lorq {

UDragListener* UDragListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    if (auto* found = pGo->GetComponent<UDragListener>()) return found;
    return pGo->AddComponent<UDragListener>().get();
}

UDragListener* UDragListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

} // namespace Lorq
