/*
 * Works out how many screen pixels one canvas unit takes and has the canvas on the same object use
 * it. Apply does not pass the factor on: it calls the canvas's UpdateRootLayout, which calls back
 * into ComputeScaleFactor. A canvas that is not a root therefore ignores it.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace Eng {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Guards the divisions below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    // With a 720 x 1280 reference, a 1080 x 2400 screen gives sx 1.5 and sy 1.875. Expand takes
    // 1.5, a canvas of 720 x 1600; Shrink takes 1.875, one of 576 x 1280.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms makes opposite ratios cancel out: sx 2 and sy 0.5 at m 0.5 give
            // 1, where a plain average would give 1.25.
            return std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
    return 1;
}

void CanvasScaler::Apply() {
    if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) canvas->UpdateRootLayout();
}

void CanvasScaler::OnDisable() {
    // The canvas stores the last computed factor, which would otherwise stay in force without a
    // scaler.
    if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) canvas->SetScaleFactor(1);
}

namespace {
constexpr EnumName kScaleModes[] = {{"ConstantPixelSize", static_cast<int>(CanvasScaler::ScaleMode::ConstantPixelSize)},
                                    {"ScaleWithScreenSize", static_cast<int>(CanvasScaler::ScaleMode::ScaleWithScreenSize)}};
constexpr EnumName kMatchModes[] = {{"MatchWidthOrHeight", static_cast<int>(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)},
                                    {"Expand", static_cast<int>(CanvasScaler::ScreenMatchMode::Expand)},
                                    {"Shrink", static_cast<int>(CanvasScaler::ScreenMatchMode::Shrink)}};
} // namespace

const ComponentFields& CanvasScaler::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<CanvasScaler>(
        "CanvasScaler", nullptr,
        {
            {"uiScaleMode", &CanvasScaler::uiScaleMode, kScaleModes},
            {"referenceResolution", &CanvasScaler::referenceResolution},
            {"screenMatchMode", &CanvasScaler::screenMatchMode, kMatchModes},
            {"matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight},
            {"scaleFactor", &CanvasScaler::scaleFactor},
        });
    return sFields;
}

} // namespace Eng
