#pragma once
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace Eng {
class Transform;
}

namespace Lorq {

class UText;

// Ready-made tweens: a bobbing loop, an arc path and a counting number, tied to their target so
// that the Kill forms find them (and complete them).
class TweenHub {
public:
    // From y - pOffset to y + pOffset and back over pTime each way, linear, for ever.
    static Eng::Tween DoUpDown(Eng::Transform* pTransform, float pOffset, float pTime);
    static void KillDoUpDown(Eng::Transform* pTransform);
    // Puts pTarget at pFrom's world position and moves it over pTime along the arc of pCount
    // points that LineDrawer::GetCurve draws from pFrom to pTo (pHorizontalOffset, pVerticalRate
    // shape it). Without a source or a destination nothing moves.
    static Eng::Tween DoPath(Eng::Transform* pTarget, float pTime, Eng::Transform* pFrom, Eng::Transform* pTo, int pCount,
                             float pHorizontalOffset, float pVerticalRate);
    static void KillDoPath(Eng::Transform* pTarget);
    // Counts from pStart to pEnd over pTime, writing every value into pText: through pFormat when
    // given ("N0" or "#,##0" for thousands separators, or a {} pattern), else as a plain number.
    static Eng::Tween DoScrollText(UText* pText, int pStart, int pEnd, float pTime, const std::string& pFormat,
                                   std::function<void()> pComplete, std::function<void(int)> pUpdate);
    static void KillDoScrollText(UText* pText);
    static std::string FormatNumber(int pValue, const std::string& pFormat);
};

} // namespace Lorq
