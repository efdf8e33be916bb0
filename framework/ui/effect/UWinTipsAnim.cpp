/*
 * Gives the show sequence 0.6 s of scaling: three appended tweens of 0.2 s, each starting after
 * the one before, the last settling on scale 1.
 */
#include "framework/ui/effect/UWinTipsAnim.h"

#include "engine/tween/Tweens.h"

namespace Lorq {

void UWinTipsAnim::AppendShowSteps(Eng::Sequence& pSequence) {
    pSequence.Append(Eng::Tweens::Scale(transform(), 1.15f, 0.2f))
        .Append(Eng::Tweens::Scale(transform(), 0.97f, 0.2f))
        .Append(Eng::Tweens::Scale(transform(), 1.0f, 0.2f));
}

const Eng::ComponentFields& UWinTipsAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UWinTipsAnim>("UWinTipsAnim", &UWinEaseAnim::Fields(), {});
    return sFields;
}

} // namespace Lorq
