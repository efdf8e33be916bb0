/*
 * Sets one axis of the object's local scale to the ratio of the main canvas to the reference size,
 * in a single pass at Awake. The other axes keep their authored values.
 */
#include "framework/ui/widget/U2DAdapterScaler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/base/GameConst.h"
#include "framework/resources/TransformHub.h"

namespace Lorq {

void U2DAdapterScaler::Awake() {
    auto* canvas = dynamic_cast<Eng::RectTransform*>(TransformHub::mainCanvas.Get());
    // With no main canvas, or one without a RectTransform, the scale stays as authored.
    if (!canvas) return;
    // The canvas follows the screen at its next draw; measure what it will be.
    if (auto* c = canvas->gameObject()->GetComponent<Eng::Canvas>()) c->UpdateRootLayout();
    Eng::Vector3 s = transform()->localScale();
    // The ratio replaces the authored value and does not multiply it: a canvas 1440 wide gives
    // 1440 / 720 = 2 for x, whatever x was before.
    if (mode == ScaleMode::Width) s.x = canvas->rect().width / GameConst::kUIWidth;
    else s.y = canvas->rect().height / GameConst::kUIHeight;
    transform()->SetLocalScale(s);
}

namespace {
constexpr Eng::EnumName kModes[] = {{"Width", static_cast<int>(U2DAdapterScaler::ScaleMode::Width)},
                                    {"Height", static_cast<int>(U2DAdapterScaler::ScaleMode::Height)}};
} // namespace

const Eng::ComponentFields& U2DAdapterScaler::Fields() {
    // Built at the first call and shared by later ones, Clone included.
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<U2DAdapterScaler>(
        "U2DAdapterScaler", nullptr,
        {
            {"mode", &U2DAdapterScaler::mode, kModes, Eng::FieldInfo::kEnumNumbers},
        });
    return sFields;
}

} // namespace Lorq
