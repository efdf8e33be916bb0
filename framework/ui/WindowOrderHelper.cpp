/*
 * Keeps one list of windows per layer, bottom to top, and derives each window's sorting order and
 * depth from its place. The last entry is the top window, and orderIndex rises along the list but
 * may have gaps. Register and MoveToUp give a window the next index, GenViewOrder turns it into
 * order and zPos, and WindowRefreshHelper is then asked to refresh windows already listed. Init
 * must run first, since lookups do not create missing lists.
 */
#include "framework/ui/WindowOrderHelper.h"

#include <string>

#include "framework/base/TLogger.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/BUController.h"
#include "framework/ui/WindowRefreshHelper.h"

namespace Lorq {

void WindowOrderHelper::Init() {
    sOrderDic.Clear();
    for (int v = 1; v <= kLastLayer; ++v) sOrderDic.Add(static_cast<UViewLayer>(v), ExList<BUController*>());
}

void WindowOrderHelper::Clear() { sOrderDic.Clear(); }

ExList<BUController*>* WindowOrderHelper::ListOf(UViewLayer pLayer) { return sOrderDic.Find(pLayer); }

const ExList<BUController*>* WindowOrderHelper::GetLayerList(UViewLayer pLayer) { return sOrderDic.Find(pLayer); }

void WindowOrderHelper::Register(BUController* pView) {
    ExList<BUController*>* list = ListOf(pView->layer());
    if (!list) TLogger::ToEx("T_UI=layer " + std::to_string(GetLayerValue(pView->layer())) + " has no window list");
    const int n = list->Count();
    if (n >= kMaxUICount) TLogger::ToEx("Your UI Count Is Limit To " + std::to_string(kMaxUICount));
    if (list->Contains(pView)) {
        MoveToUp(pView);
        return;
    }
    // Counts on from the last index, not from the list size: with indices 0, 1, 2 and the middle
    // window removed, the next one gets 3, while the size would give 2 a second time.
    pView->orderIndex = n == 0 ? 0 : list->GetLast()->orderIndex + 1;
    list->Add(pView);
    GenViewOrder(pView);
}

void WindowOrderHelper::MoveToUp(BUController* pView) {
    ExList<BUController*>* list = ListOf(pView->layer());
    if (!list) return;
    if (list->Empty()) {
        list->Add(pView);
        return;
    }
    const int at = list->IndexOf(pView);
    // A window that is not listed, or is already on top, keeps its index.
    if (at < 0 || at == list->Count() - 1) return;
    pView->orderIndex = list->GetLast()->orderIndex + 1;
    list->RemoveAt(at);
    list->Add(pView);
    GenViewOrder(pView);
    // RelayoutUI refreshes the initialised windows itself, so the moved one needs its own refresh
    // only when no renumbering took place.
    if (!RelayoutUI(*list)) WindowRefreshHelper::Refresh(pView);
}

void WindowOrderHelper::Remove(BUController* pView) {
    if (ExList<BUController*>* list = ListOf(pView->layer())) list->Remove(pView);
}

void WindowOrderHelper::GenViewOrder(BUController* pUiObj) {
    const UViewLayer layer = pUiObj->layer();
    pUiObj->isLayerDirty = true;
    // Each layer owns kMaxUICount slots: layer 2 with index 3 gives (2 * kMaxUICount + 3) *
    // kOrderGap. An index of kMaxUICount or more would reach into the next layer's range. A higher
    // index raises order and lowers zPos.
    pUiObj->order = GetLayerValue(layer) * kMaxUICount * kOrderGap + pUiObj->orderIndex * kOrderGap;
    pUiObj->zPos = GetLayerGap(layer) * kMaxUICount * kZGap - pUiObj->orderIndex * kZGap;
}

// Closes the gaps once the top index reaches kMaxUICount - 1, keeping the sequence: indices 0, 4
// and kMaxUICount - 1 become 0, 1 and 2. Returns false when nothing was renumbered, which includes
// a full list.
bool WindowOrderHelper::RelayoutUI(ExList<BUController*>& pOrders) {
    if (pOrders.Count() > kMaxUICount - 1 || pOrders.Empty() || pOrders.GetLast()->orderIndex < kMaxUICount - 1) return false;
    for (int i = 0; i < pOrders.Count(); ++i) {
        BUController* view = pOrders[i];
        view->orderIndex = i;
        GenViewOrder(view);
        if (view->isInit) WindowRefreshHelper::Refresh(view);
    }
    return true;
}

bool WindowOrderHelper::IsViewShowInLayer(UViewLayer pLayer) {
    const ExList<BUController*>* list = GetLayerList(pLayer);
    return list && !list->Empty();
}

BUController* WindowOrderHelper::GetTopUI(UViewLayer pLayer) {
    const ExList<BUController*>* list = GetLayerList(pLayer);
    return list ? list->GetLast() : nullptr;
}

BUController* WindowOrderHelper::GetTopUI() {
    BUController* top = nullptr;
    // There is no early exit: each lower layer overwrites the result, so with windows on both
    // Bottom and Top the one on Bottom is returned.
    for (int v = kLastLayer; v >= 1; --v)
        if (BUController* t = GetTopUI(static_cast<UViewLayer>(v))) top = t;
    return top;
}

UViewLayer WindowOrderHelper::GetBaseLayer(UViewLayer pLayer) {
    const int v = GetLayerValue(pLayer);
    if (v <= 3) return UViewLayer::Bottom;
    if (v <= 6) return UViewLayer::Middle;
    if (v <= 9) return UViewLayer::Top;
    return UViewLayer::Screen;
}

// The bands lie 9000 apart and shrink towards the upper groups, matching zPos, where smaller also
// means further up. Middle2 has value 6, falls into the Middle group and gets 24000.
int WindowOrderHelper::GetLayerBaseZPos(UViewLayer pLayer) {
    switch (GetBaseLayer(pLayer)) {
        case UViewLayer::Bottom: return 33000;
        case UViewLayer::Middle: return 24000;
        case UViewLayer::Top: return 15000;
        default: return 6000;
    }
}

// Yields null once WindowLayoutHelper::Clear has reset the handles.
Eng::Transform* WindowOrderHelper::GetLayerParent(UViewLayer pLayer) {
    switch (GetBaseLayer(pLayer)) {
        case UViewLayer::Bottom: return TransformHub::bottomUI.Get();
        case UViewLayer::Middle: return TransformHub::middleUI.Get();
        case UViewLayer::Top: return TransformHub::topUI.Get();
        default: return TransformHub::screenUI.Get();
    }
}

} // namespace Lorq
