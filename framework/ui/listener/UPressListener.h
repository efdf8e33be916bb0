#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Press-and-hold repeat counted in frames: after mDelayTime frames held, onPress every mGapFrame
// frames, and once more at the release; a release before the repeat starts is a click.
class UPressListener : public Eng::Component {
public:
    const char* TypeName() const override { return "UPressListener"; }

    TvGameAction<Eng::GameObject*, int> onPress;
    TvGameAction<Eng::GameObject*, int> onClick;
    int mData = -1;

    // An existing listener is returned unchanged.
    static UPressListener* Get(Eng::GameObject* pGo, int pGapFrame, int pDelayTime);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pPaused) override;
    void OnDestroy() override;

    void OnDown(Eng::GameObject* pGo, int pData);
    void OnUp(Eng::GameObject* pGo, int pData);

    bool isDown() const { return mIsDown; }

private:
    int mGapFrame = 0;
    int mDelayTime = 0;
    int mDelayVal = 0;
    int mExecFrame = 0;
    bool mIsDown = false;
};

} // namespace Lorq
