#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace Eng {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        return std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
    }
    }
    return 1;
}

void CanvasScaler::Apply() {
    if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) canvas->UpdateRootLayout();
}

void CanvasScaler::OnDisable() {
    if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) canvas->SetScaleFactor(1);
}

std::shared_ptr<Component> CanvasScaler::Clone() const {
    auto s = std::make_shared<CanvasScaler>();
    s->uiScaleMode = uiScaleMode;
    s->referenceResolution = referenceResolution;
    s->screenMatchMode = screenMatchMode;
    s->matchWidthOrHeight = matchWidthOrHeight;
    s->scaleFactor = scaleFactor;
    return s;
}

} // namespace Eng
