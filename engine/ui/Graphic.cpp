#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace Eng {

namespace {
std::vector<Graphic*> sActive;

void Forget(Graphic* pGraphic) { sActive.erase(std::remove(sActive.begin(), sActive.end(), pGraphic), sActive.end()); }
} // namespace

Graphic::~Graphic() { Forget(this); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

const std::vector<Graphic*>& Graphic::activeGraphics() { return sActive; }

void Graphic::OnEnable() {
    if (std::find(sActive.begin(), sActive.end(), this) == sActive.end()) sActive.push_back(this);
}

void Graphic::OnDisable() { Forget(this); }

void Graphic::CopyTo(Graphic& pOther) const {
    pOther.color = color;
    pOther.raycastTarget = raycastTarget;
}

std::shared_ptr<Component> Graphic::Clone() const {
    auto g = std::make_shared<Graphic>();
    CopyTo(*g);
    return g;
}

} // namespace Eng
