#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/base/ExList.h"
#include "framework/events/TvGameAction.h"

namespace Eng {
class Texture2D;
}

namespace Lorq {

// A burst of icons (this object's children) that scatter around a source and then fly into a
// target such as a coin counter, which bumps once per arriving icon. A play with the same source
// as the last one reuses its scatter points, durations and destination.
class UDiamondFlyAnim : public Eng::Component {
public:
    const char* TypeName() const override { return "UDiamondFlyAnim"; }

    float radius = 3;
    TvGameAction<UDiamondFlyAnim*> onCompelte;

    float mInTime1 = 0.5f, mInTime2 = 0.8f;
    float mOutTime1 = 0.3f, mOutTime2 = 0.5f;
    float mDelayOutTime = 0.3f;
    float mScaleLeft = 0.9f, mScaleRight = 1.2f;
    Eng::Vector3 mEndPos{10000, 0, 0};

    // Ignored while a play runs. A null source means this object. Without icons or without a
    // target there is nothing to fly: the play completes at once.
    void PlayAnim(Eng::Transform* pFrom, Eng::Transform* pTo);
    UDiamondFlyAnim* SetTexture(std::shared_ptr<Eng::Texture2D> pTex);
    UDiamondFlyAnim* SetOrder(int pNewOrder);

    bool isPlaying() const { return mIsPlaying; }
    int runningFlights() const { return mRunning; }
    const ExList<Eng::RectTransform*>& icons() const { return mAllTrans; }
    // The scatter point of each icon, drawn by the first play from the current source.
    std::vector<Eng::Vector3> scatterPoints() const;

    void Awake() override;
    void OnDestroy() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    struct Plan {
        Eng::Vector3 scatter, destination;
        float inTime = 0, outTime = 0;
    };
    void Play();
    void Complete(int pIcon);
    void Finish();

    ExList<Eng::RectTransform*> mAllTrans;
    std::vector<Plan> mPlans;
    std::vector<Eng::Tween> mTweens;
    Eng::RectTransform* mRectTrans = nullptr;
    Eng::Handle<Eng::GameObject> mFrom, mTo;
    Eng::Transform* mFromRaw = nullptr;
    Eng::Vector3 mToOldScale{1, 1, 1};
    bool mIsPlaying = false;
    bool mInitTweenAnim = false;
    int mRunning = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Lorq
