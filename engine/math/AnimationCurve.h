#pragma once
#include <cmath>
#include <vector>

namespace Eng {

// A key of an authored curve: a value at a time, with the slope coming in and going out.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

// A curve authored as keys, evaluated as a game engine's animation curve: a cubic Hermite
// segment between each two neighbouring keys, shaped by the first key's out-tangent and the
// second's in-tangent (an infinite tangent holds the first key's value: a step); before the first
// key and after the last the curve keeps their values. No keys evaluates to 0.
//
//   AnimationCurve jump({{0, 0, 0, 8}, {0.5f, 4}, {1, 2}});
//   jump.Evaluate(0.5f);  // 4
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Kept sorted by time; keys with the same time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> pKeys) {
        for (const Keyframe& k : pKeys) AddKey(k);
    }

    const std::vector<Keyframe>& keys() const { return mKeys; }
    bool operator==(const AnimationCurve&) const = default;
    int length() const { return static_cast<int>(mKeys.size()); }
    // Inserts by time; returns its index.
    int AddKey(const Keyframe& pKey) {
        std::size_t i = mKeys.size();
        while (i > 0 && mKeys[i - 1].time > pKey.time) --i;
        mKeys.insert(mKeys.begin() + static_cast<std::ptrdiff_t>(i), pKey);
        return static_cast<int>(i);
    }
    int AddKey(float pTime, float pValue) { return AddKey(Keyframe{pTime, pValue, 0, 0}); }

    float Evaluate(float pTime) const {
        if (mKeys.empty()) return 0;
        if (pTime <= mKeys.front().time) return mKeys.front().value;
        if (pTime >= mKeys.back().time) return mKeys.back().value;
        std::size_t i = 1;
        while (mKeys[i].time < pTime) ++i;
        const Keyframe& a = mKeys[i - 1];
        const Keyframe& b = mKeys[i];
        const float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
        const float s = (pTime - a.time) / dt, s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
            (s3 - s2) * dt * b.inTangent;
    }

private:
    std::vector<Keyframe> mKeys;
};

} // namespace Eng
