#include "engine/render/Renderer.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {
std::unique_ptr<Renderer> sScreen;
}

void Renderer::DrawSprite(const Sprite& pSprite, const Rect& pDest, Color32 pTint) {
    if (pSprite.texture()) DrawTexture(*pSprite.texture(), pSprite.rect(), pDest, pTint);
}

Renderer& Renderer::screen() {
    const int w = Screen::width() > 0 ? Screen::width() : 1;
    const int h = Screen::height() > 0 ? Screen::height() : 1;
    if (!sScreen || (sScreen->mStandIn && (sScreen->width() != w || sScreen->height() != h))) {
        sScreen = std::make_unique<HeadlessRenderer>(w, h);
        sScreen->mStandIn = true;
    }
    return *sScreen;
}

void Renderer::SetScreen(std::unique_ptr<Renderer> pRenderer) { sScreen = std::move(pRenderer); }

} // namespace Eng
