/*
 * Keeps the shared list of enabled graphics and gives each the default behaviour of a coloured
 * rectangle. OnEnable adds to the list, and both OnDisable and the destructor remove, so its raw
 * pointers do not outlive their graphics. FillMesh builds a mesh through the virtual
 * OnPopulateMesh and then runs the object's mesh effects over it, while Raycast tests the plain
 * rectangle and ignores what the effects add.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"

namespace Eng {

namespace {
std::vector<Graphic*> sActive;

void Forget(Graphic* pGraphic) { sActive.erase(std::remove(sActive.begin(), sActive.end(), pGraphic), sActive.end()); }
} // namespace

Graphic::~Graphic() { Forget(this); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::OnPopulateMesh(VertexHelper& pVh) {
    pVh.Clear();
    if (RectTransform* rt = rectTransform()) pVh.AddRect(rt->rect(), Color32(color));
}

bool Graphic::Raycast(Vector2 pScreenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // The screen point takes the rectangle's own depth and is then brought into local space, where
    // a plain rectangle test works whatever the object's position or scale.
    const Vector3 local = rt->InverseTransformPoint({pScreenPoint.x, pScreenPoint.y, rt->position().z});
    return rt->rect().Contains({local.x, local.y});
}

void Graphic::FillMesh(VertexHelper& pVh) {
    pVh.Clear();
    OnPopulateMesh(pVh);
    // Effects run in component order, each on the mesh the one before it left, so swapping two can
    // change the result.
    for (const auto& c : gameObject()->components())
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()); effect && !effect->destroyed() && effect->enabled())
            effect->ModifyMesh(pVh);
}

const std::vector<Graphic*>& Graphic::activeGraphics() { return sActive; }

void Graphic::OnEnable() {
    // A repeated enable must not list the graphic twice.
    if (std::find(sActive.begin(), sActive.end(), this) == sActive.end()) sActive.push_back(this);
}

void Graphic::OnDisable() { Forget(this); }

const ComponentFields& Graphic::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Graphic>("Graphic", nullptr,
                                                                        {
                                                                            {"color", &Graphic::color},
                                                                            {"raycastTarget", &Graphic::raycastTarget},
                                                                            {nullptr, &Graphic::material},
                                                                        });
    return sFields;
}

} // namespace Eng
