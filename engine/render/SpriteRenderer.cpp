/*
 * Keeps a shared list of raw pointers to the enabled sprite renderers, in enabling order; OnEnable
 * adds, and OnDisable and the destructor both remove, so no destroyed renderer stays listed.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Eng {

namespace {
std::vector<SpriteRenderer*> sAll;
std::uint64_t sNextSequence = 1;

void Forget(SpriteRenderer* pRenderer) { sAll.erase(std::remove(sAll.begin(), sAll.end(), pRenderer), sAll.end()); }
} // namespace

SpriteRenderer::~SpriteRenderer() { Forget(this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return sAll; }

void SpriteRenderer::OnEnable() {
    if (std::find(sAll.begin(), sAll.end(), this) == sAll.end()) {
        mSequence = sNextSequence++;
        sAll.push_back(this);
    }
}

void SpriteRenderer::OnDisable() { Forget(this); }

std::shared_ptr<Component> SpriteRenderer::Clone() const {
    // mSequence is not copied: the clone is unlisted until its own OnEnable gives it a number.
    auto r = std::make_shared<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->flipX = flipX;
    r->flipY = flipY;
    r->sortingOrder = sortingOrder;
    r->material = material;
    return r;
}

} // namespace Eng
