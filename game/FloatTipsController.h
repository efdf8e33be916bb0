#pragma once
#include <string>

#include "framework/base/ExList.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

class FloatTipsItem;

// Short floating messages. Anyone calls Show; the window releases the queued messages one every
// 0.6 game-seconds as tips that drift up and fade, recycling them through the reference pool.
class FloatTipsController : public Lorq::BUController {
public:
    ~FloatTipsController() override;
    static constexpr const char* kFloatTipsTimerVo = "kFloatTipsTimerVo001";
    static constexpr float kGap = 0.6f;
    static constexpr const char* kTemplatePath = "MainUI/Item1";

    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Screen; }

    std::string uiName() const override { return "floattips"; }
    std::string prefabName() const override { return "FloatTipView"; }

    static void Show(const std::string& pMsg);

    void OnUIShown() override;
    void OnUIWillHide() override;

    void StartRun();
    void StopTimer();
    void GenOneItem();
    std::string GetContent();
    void CreateItem(const std::string& pContent);
    void OnItemComplete(FloatTipsItem* pItem);

    static inline Lorq::ExList<std::string> mData;
    Lorq::ExList<FloatTipsItem*> mRunningItem;
};

} // namespace ZK::Fruit::Vimble
