/*
 * Sets one axis of the object's local scale from the main canvas size. FromJson or Clone supplies
 * the mode, which must be in place before Awake reads it.
 */
#include "framework/ui/widget/U2DAdapterScaler.h"

#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/base/GameConst.h"
#include "framework/resources/TransformHub.h"

namespace Lorq {

void U2DAdapterScaler::FromJson(const nlohmann::ordered_json& pData) {
    auto it = pData.find("mode");
    if (it == pData.end()) return;
    // The enum's number is accepted as well as its name, and a missing key keeps the current mode.
    if (*it == "Width" || *it == 1) mode = ScaleMode::Width;
    else if (*it == "Height" || *it == 2) mode = ScaleMode::Height;
    else throw std::runtime_error("mode: expected \"Width\" or \"Height\"");
}

void U2DAdapterScaler::Awake() {
    auto* canvas = dynamic_cast<Eng::RectTransform*>(TransformHub::mainCanvas.Get());
    if (!canvas) return;
    // The canvas follows the screen at its next draw; measure what it will be.
    if (auto* c = canvas->gameObject()->GetComponent<Eng::Canvas>()) c->UpdateRootLayout();
    Eng::Vector3 s = transform()->localScale();
    // The ratio replaces the authored value of this axis and leaves the others: a canvas 900 wide
    // against 720 gives x = 1.25.
    if (mode == ScaleMode::Width) s.x = canvas->rect().width / GameConst::kUIWidth;
    else s.y = canvas->rect().height / GameConst::kUIHeight;
    transform()->SetLocalScale(s);
}

std::shared_ptr<Eng::Component> U2DAdapterScaler::Clone() const {
    auto copy = std::make_shared<U2DAdapterScaler>();
    copy->mode = mode;
    return copy;
}

} // namespace Lorq
