#pragma once

namespace Eng {

// Robert Penner's easing curves. A tween eases with OutQuad unless told otherwise
// (Tween::kDefaultEase).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for pT in [0, 1]; 0 maps to 0 and 1 to 1 (Back and Elastic overshoot between).
float EaseEvaluate(Ease pEase, float pT);

} // namespace Eng
