#include "framework/ui/listener/UThreeDListener.h"

#include <string_view>

#include "framework/base/TLogger.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

namespace {
bool HasCollider(const Eng::GameObject* pGo) {
    for (const auto& c : pGo->components())
        if (std::string_view(c->TypeName()).ends_with("Collider2D") && !c->destroyed()) return true;
    return false;
}
} // namespace

UThreeDListener* UThreeDListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    if (auto* found = pGo->GetComponent<UThreeDListener>()) return found;
    if (!HasCollider(pGo)) TLogger::Error("Can Not Found Collier");
    return pGo->AddComponent<UThreeDListener>().get();
}

UThreeDListener* UThreeDListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

UThreeDListener* UThreeDListener::Get(Eng::GameObject* pGo, int pData) {
    UThreeDListener* listener = Get(pGo);
    if (listener) listener->mData = pData;
    return listener;
}

UThreeDListener* UThreeDListener::Get(Eng::Component* pComp, int pData) { return pComp ? Get(pComp->gameObject(), pData) : nullptr; }

void UThreeDListener::OnMouseDown() {
    mDownOverUI = UIUtil::IsTouchUI();
    if (!mDownOverUI && onDown) onDown.Invoke(gameObject(), mData);
}

void UThreeDListener::OnMouseUp() {
    if (!UIUtil::IsTouchUI() && !mDownOverUI && onUp) onUp.Invoke(gameObject(), mData);
}

} // namespace Lorq
