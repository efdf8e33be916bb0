/*
 * Slides a window panel in a straight line between the centre of its parent and a spot one panel
 * size away. Init measures the panel and must run before a play, as the distances come from it.
 * PlayIn and PlayOut each pick the move from a direction setting and report through the base class
 * when it ends. A direction that does not suit the call is logged and finishes at once.
 */
#include "framework/ui/effect/UWinSimpleMove.h"

#include <stdexcept>

#include "engine/tween/Tweens.h"
#include "framework/base/TLogger.h"
#include "framework/util/TransUtil.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

namespace {
// Templates name a direction or give its number.
constexpr Eng::EnumName kDirections[] = {{"UpToMid", 1}, {"DownToMid", 2}, {"LeftToMid", 3}, {"RightToMid", 4},
                                         {"MidToUp", 5}, {"MidToDown", 6}, {"MidLeft", 7},   {"MidToRight", 8}};

} // namespace

// The size is read once and cut to whole units, so 1080.7 becomes 1080 and a later resize does not
// change the distance. Only the background is looked up, as this effect does not fade a canvas
// group.
void UWinSimpleMove::Init(BUController* pUiObj) {
    mUiObj = pUiObj;
    mRect = dynamic_cast<Eng::RectTransform*>(transform());
    if (mRect) {
        mHeight = static_cast<int>(mRect->rect().height);
        mWidth = static_cast<int>(mRect->rect().width);
    }
    FindBackground();
}

void UWinSimpleMove::PlayIn(Done pInCallback) {
    mInCallback = std::move(pInCallback);
    const float h = static_cast<float>(mHeight), w = static_cast<float>(mWidth);
    Eng::Transform* t = transform();
    Eng::Tween move;
    switch (inDirection) {
        case Direction::UpToMid:
            // With a height of 1080 the panel starts at y = 1080 and slides to 0; the other cases
            // mirror this on their own side or axis.
            TransUtil::SetLocalPositionXY(t, 0, h);
            move = Eng::Tweens::LocalMoveY(t, 0, kTime);
            break;
        case Direction::DownToMid:
            TransUtil::SetLocalPositionXY(t, 0, -h);
            move = Eng::Tweens::LocalMoveY(t, 0, kTime);
            break;
        case Direction::LeftToMid:
            TransUtil::SetLocalPositionXY(t, -w, 0);
            move = Eng::Tweens::LocalMoveX(t, 0, kTime);
            break;
        case Direction::RightToMid:
            TransUtil::SetLocalPositionXY(t, w, 0);
            move = Eng::Tweens::LocalMoveX(t, 0, kTime);
            break;
        // Hide directions end up here too and leave move empty, which the check below relies on.
        default: break;
    }
    // A zero-length fade, started before the direction check so that the background appears even
    // when the slide cannot.
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, bgAlpha, 0);
    if (!move) {
        // A direction that is no show direction: the panel stays where it is and the show is
        // over at once, instead of leaving the window waiting for ever.
        TLogger::Error("T_UI=UWinSimpleMove: " + std::to_string(static_cast<int>(inDirection)) + " is not a show direction");
        TransUtil::SetLocalPositionXY(t, 0, 0);
        FinishIn();
        return;
    }
    move.SetEase(Eng::Ease::Linear).OnComplete([this] { FinishIn(); });
}

void UWinSimpleMove::PlayOut(Done pOutCallback) {
    mOutCallback = std::move(pOutCallback);
    const float h = static_cast<float>(mHeight), w = static_cast<float>(mWidth);
    Eng::Transform* t = transform();
    // The hide starts from the centre, wherever an interrupted show had left the panel.
    TransUtil::SetLocalPositionXY(t, 0, 0);
    Eng::Tween move;
    switch (outDirection) {
        case Direction::MidToUp: move = Eng::Tweens::LocalMoveY(t, h, kTime); break;
        case Direction::MidToDown: move = Eng::Tweens::LocalMoveY(t, -h, kTime); break;
        // With a width of 1920 the panel ends at x = -1920, one full width to the left.
        case Direction::MidLeft: move = Eng::Tweens::LocalMoveX(t, -w, kTime); break;
        case Direction::MidToRight: move = Eng::Tweens::LocalMoveX(t, w, kTime); break;
        default: break;
    }
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, 0, 0.2f).SetDelay(0.1f);
    // As in PlayIn, the end is reported straight away so the window does not wait; the panel stays
    // at the centre.
    if (!move) {
        TLogger::Error("T_UI=UWinSimpleMove: " + std::to_string(static_cast<int>(outDirection)) + " is not a hide direction");
        FinishOut();
        return;
    }
    move.SetEase(Eng::Ease::Linear).OnComplete([this] { FinishOut(); });
}

// Plays here are plain tweens on the transform and the image, and mTweenSequence is not used, so
// there is no sequence to stop.
void UWinSimpleMove::Kill() {
    Eng::Tweens::Kill(transform());
    if (Eng::Image* img = background()) Eng::Tweens::Kill(img);
}

void UWinSimpleMove::DirectIn() {
    transform()->SetLocalScale(Eng::Vector3::one());
    // At its shown place: a show set at once after a slide out must not leave it off screen.
    TransUtil::SetLocalPositionXY(transform(), 0, 0);
    UIUtil::SetAlpha(background(), bgAlpha);
}

// Hides by scale and leaves the position alone; DirectIn restores both.
void UWinSimpleMove::DirectOut() {
    transform()->SetLocalScale(Eng::Vector3::zero());
    UIUtil::SetAlpha(background(), 0);
}

const Eng::ComponentFields& UWinSimpleMove::Fields() {
    // Both fields share one name table, so a template can give a hide direction for the show; that
    // comes to light when PlayIn runs, not while reading.
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UWinSimpleMove>(
        "UWinSimpleMove", &UWinEffectBase::Fields(),
        {
            {"inDirection", &UWinSimpleMove::inDirection, kDirections, Eng::FieldInfo::kEnumNumbers},
            {"outDirection", &UWinSimpleMove::outDirection, kDirections, Eng::FieldInfo::kEnumNumbers},
        });
    return sFields;
}

} // namespace Lorq
