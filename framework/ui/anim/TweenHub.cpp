/*
 * Builds tweens on Eng::Tweens and ties each to the object it moves or writes to, which is how the
 * matching Kill form finds it later. A missing transform or text yields an empty tween instead of
 * an error.
 */
#include "framework/ui/anim/TweenHub.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/base/TLogger.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/LineDrawer.h"
#include "framework/util/NumberFormater.h"

namespace Lorq {

Eng::Tween TweenHub::DoUpDown(Eng::Transform* pTransform, float pOffset, float pTime) {
    if (!pTransform) return {};
    const Eng::Vector3 p = pTransform->localPosition();
    // The bob starts at its lowest point, where each loop also ends, so loops join without a jump.
    // With y = 100 and an offset of 10 it goes from 90 to 110 and back to 90.
    pTransform->SetLocalPosition({p.x, p.y - pOffset, p.z});
    Eng::Sequence s = Eng::Tweens::NewSequence();
    s.Append(Eng::Tweens::LocalMoveY(pTransform, p.y + pOffset, pTime).SetEase(Eng::Ease::Linear))
        .Append(Eng::Tweens::LocalMoveY(pTransform, p.y - pOffset, pTime).SetEase(Eng::Ease::Linear));
    s.SetLoops(-1).SetTarget(pTransform);
    return s;
}

void TweenHub::KillDoUpDown(Eng::Transform* pTransform) { Eng::Tweens::Kill(pTransform, true); }

Eng::Tween TweenHub::DoPath(Eng::Transform* pTarget, float pTime, Eng::Transform* pFrom, Eng::Transform* pTo, int pCount,
                            float pHorizontalOffset, float pVerticalRate) {
    if (!pTarget || !pFrom || !pTo) return {};
    pTarget->SetPosition(pFrom->position());
    // Ends whatever else is tied to this transform, a DoUpDown bob included, so that two tweens do
    // not both write its position.
    Eng::Tweens::Kill(pTarget);
    std::vector<Eng::Vector3> points = LineDrawer::GetCurve(pFrom->position(), pTo->position(), std::max(0, pCount), pHorizontalOffset,
                                                            pVerticalRate);
    return Eng::Tweens::Path(pTarget, std::move(points), pTime);
}

void TweenHub::KillDoPath(Eng::Transform* pTarget) { Eng::Tweens::Kill(pTarget, true); }

// The three thousands formats go to NumberFormater; other text is an fmt pattern, so "{:05}" turns
// 42 into "00042". A pattern fmt rejects falls back to the plain number.
std::string TweenHub::FormatNumber(int pValue, const std::string& pFormat) {
    if (pFormat.empty()) return std::to_string(pValue);
    if (pFormat == "N0" || pFormat == "#,##0" || pFormat == "#,#") return NumberFormater::ToMoneyInt(pValue);
    try {
        return fmt::format(fmt::runtime(pFormat), pValue);
    } catch (const fmt::format_error&) {
        return std::to_string(pValue);
    }
}

Eng::Tween TweenHub::DoScrollText(UText* pText, int pStart, int pEnd, float pTime, const std::string& pFormat,
                                  std::function<void()> pComplete, std::function<void(int)> pUpdate) {
    if (!pText) return {};
    // The tween can outlive the text. The handle is asked on each step, and pText is used only
    // while the component still exists.
    Eng::Handle<Eng::Component> text(std::static_pointer_cast<Eng::Component>(pText->shared_from_this()));
    auto write = [text, pText, pFormat, update = std::move(pUpdate)](float pValue) {
        if (!text.Get()) return;
        // Rounds to the nearest whole number, halves away from zero: 2.5 is written as 3.
        const int value = static_cast<int>(std::lround(pValue));
        pText->SetText(FormatNumber(value, pFormat));
        if (update) update(value);
    };
    Eng::Tween t = Eng::Tweens::Float(static_cast<float>(pStart), static_cast<float>(pEnd), pTime, write).SetTarget(pText);
    if (pComplete) t.OnComplete(std::move(pComplete));
    return t;
}

void TweenHub::KillDoScrollText(UText* pText) { Eng::Tweens::Kill(pText, true); }

} // namespace Lorq
