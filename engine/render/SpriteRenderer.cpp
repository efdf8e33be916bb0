/*
 * Keeps the list of enabled sprite renderers, in the order they were enabled, and describes their
 * fields for cloning. OnEnable adds to the list; OnDisable and the destructor both remove through
 * Forget.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Eng {

namespace {
// Plain pointers that own nothing, so a renderer has to leave the list before its memory goes.
std::vector<SpriteRenderer*> sAll;
std::uint64_t sNextSequence = 1;

void Forget(SpriteRenderer* pRenderer) { sAll.erase(std::remove(sAll.begin(), sAll.end(), pRenderer), sAll.end()); }
} // namespace

SpriteRenderer::~SpriteRenderer() { Forget(this); }

// This is the live list: enabling or disabling a renderer while looping over it invalidates the
// loop's iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return sAll; }

void SpriteRenderer::OnEnable() {
    // A repeated call keeps the old place and number; enabling again after OnDisable gives a new
    // number at the end.
    if (std::find(sAll.begin(), sAll.end(), this) == sAll.end()) {
        mSequence = sNextSequence++;
        sAll.push_back(this);
    }
}

void SpriteRenderer::OnDisable() { Forget(this); }

const ComponentFields& SpriteRenderer::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<SpriteRenderer>("SpriteRenderer", nullptr,
                                                                               {
                                                                                   {"sprite", &SpriteRenderer::sprite},
                                                                                   {"color", &SpriteRenderer::color},
                                                                                   {"flipX", &SpriteRenderer::flipX},
                                                                                   {"flipY", &SpriteRenderer::flipY},
                                                                                   {"sortingOrder", &SpriteRenderer::sortingOrder},
                                                                                   {nullptr, &SpriteRenderer::material},
                                                                               });
    return sFields;
}

} // namespace Eng
