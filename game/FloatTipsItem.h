#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Routine.h"
#include "framework/base/IReference.h"
#include "framework/events/TvGameAction.h"

namespace Eng {
class CanvasGroup;
class Image;
} // namespace Eng
namespace Lorq {
using UImage = Eng::Image;
class UText;
} // namespace Lorq

namespace ZK::Fruit::Vimble {

// One floating tip: a label on a plate that drifts up from the centre and fades. Pooled; its
// scene object (a clone of the window's template tip) is kept while the item lives and parked off
// screen between uses.
class FloatTipsItem : public Lorq::IReference {
public:
    static constexpr float kParkX = -5000;
    static constexpr float kPadW = 150;
    static constexpr float kPadH = 80;
    static constexpr float kRise = 200;
    static constexpr float kRiseTime = 1.5f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeTime = 1.0f;

    ~FloatTipsItem() override;

    void Born() override;
    void Clear() override;

    void Init(const std::shared_ptr<Eng::GameObject>& pObj);
    bool HasGo() const { return static_cast<bool>(mOriginGo); }
    void StartRun(const std::string& pMsg, Lorq::TvGameAction<FloatTipsItem*> pComplete);
    void SetText(const std::string& pText);
    void DoMoveAnim();
    void Hide();
    void InvokeComplete();

    bool isClear() const { return mIsClear; }
    Eng::GameObject* gameObject() const { return mOriginGo.Get(); }
    Eng::RectTransform* rectTransform() const;
    Lorq::UImage* bg() const;
    Lorq::UText* label() const;
    Eng::CanvasGroup* group() const;

private:
    Eng::Routine MoveRoutine();
    void Park();

    Eng::Handle<Eng::GameObject> mOriginGo;
    Eng::Handle<Eng::GameObject> mBg;
    Eng::Handle<Eng::GameObject> mLabel;
    Lorq::TvGameAction<FloatTipsItem*> mCallback;
    bool mIsClear = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace ZK::Fruit::Vimble
