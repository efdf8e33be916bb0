#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/effect/UWinEffectBase.h"

namespace Lorq {

// Slide: the panel comes in from one side to the middle and leaves towards one side, 0.4 s linear.
class UWinSimpleMove : public UWinEffectBase {
public:
    enum class Direction : int {
        UpToMid = 1,
        DownToMid = 2,
        LeftToMid = 3,
        RightToMid = 4,
        MidToUp = 5,
        MidToDown = 6,
        MidLeft = 7,
        MidToRight = 8,
    };
    static constexpr float kTime = 0.4f;

    const char* TypeName() const override { return "UWinSimpleMove"; }

    Direction inDirection = Direction::UpToMid;
    Direction outDirection = Direction::MidToUp;

    void Init(BUController* pUiObj) override;
    void PlayIn(Done pInCallback) override;
    void PlayOut(Done pOutCallback) override;
    void Kill() override;
    void DirectIn() override;
    void DirectOut() override;

    // Template fields: "bgAlpha", "inDirection", "outDirection" (a name such as "LeftToMid", or
    // its number).
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

    int height() const { return mHeight; }
    int width() const { return mWidth; }

private:
    Eng::RectTransform* mRect = nullptr;
    int mHeight = 0;
    int mWidth = 0;
};

} // namespace Lorq
