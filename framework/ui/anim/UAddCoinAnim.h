#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/base/ExList.h"

namespace Lorq {

class UText;

// Floating "+N" labels: copies of the first child's text (kept hidden as the template) that rise
// moveGap units and fade out over a second, waitTime seconds after they start. Labels asked for
// in a burst start at least 11 frames apart; finished labels are kept for the next plays.
class UAddCoinAnim : public Eng::Component {
public:
    const char* TypeName() const override { return "UAddCoinAnim"; }

    float waitTime = 0.2f;
    float moveGap = 30;

    void Play(const std::string& pMsg);
    // The canvas on this object (added when missing) sorts on its own at pNewOrder.
    UAddCoinAnim* SetOrder(int pNewOrder);

    const ExList<UText*>& running() const { return mRunning; }
    const ExList<UText*>& waiting() const { return mWait; }
    const ExList<UText*>& loading() const { return mLoading; }

    void Awake() override;
    void Update() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    void StartLabel(UText* pLabel);
    Eng::Routine Run(UText* pLabel);
    void OnAnimOver();

    Eng::Vector3 mStartValue;
    UText* mLabel = nullptr;
    ExList<UText*> mRunning;
    ExList<UText*> mWait;
    ExList<UText*> mLoading;
    int mGap = 0;
};

} // namespace Lorq
