#pragma once
#include "engine/core/Transform.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/ui/UViewLayer.h"

namespace Lorq {

class BUController;

// The windows of every layer in stacking order (last on top) and the arithmetic that turns a
// window's layer and position number into its canvas sorting order and its local z.
class WindowOrderHelper {
public:
    static constexpr int kMaxUICount = 10;
    static constexpr int kZGap = 300;
    static constexpr int kOrderGap = 10;
    static constexpr int kLastLayer = static_cast<int>(UViewLayer::Screen2);

    static void Init();
    static void Clear();

    // Adds the window on top of its layer; raises when the layer is full.
    static void Register(BUController* pView);
    // Moves a registered window to the top of its layer.
    static void MoveToUp(BUController* pView);
    static void Remove(BUController* pView);
    static void GenViewOrder(BUController* pUiObj);
    // Renumbers a layer whose top number reached the last slot; false when nothing was done.
    static bool RelayoutUI(ExList<BUController*>& pOrders);

    static bool IsViewShowInLayer(UViewLayer pLayer);
    static BUController* GetTopUI(UViewLayer pLayer);
    // The top window of the lowest layer that holds windows.
    static BUController* GetTopUI();
    // The windows of a layer, bottom first; null before Init.
    static const ExList<BUController*>* GetLayerList(UViewLayer pLayer);

    static int GetLayerValue(UViewLayer pLayer) { return static_cast<int>(pLayer); }
    static int GetLayerBaseCanvasOrder(UViewLayer pLayer) { return GetLayerValue(pLayer) * 100; }
    static UViewLayer GetBaseLayer(UViewLayer pLayer);
    static int GetLayerGap(UViewLayer pLayer) { return GetLayerValue(pLayer) - GetLayerValue(GetBaseLayer(pLayer)); }
    static int GetLayerBaseZPos(UViewLayer pLayer);
    static Eng::Transform* GetLayerParent(UViewLayer pLayer);

private:
    static ExList<BUController*>* ListOf(UViewLayer pLayer);

    static inline ExDictionary<UViewLayer, ExList<BUController*>> sOrderDic;
};

} // namespace Lorq
