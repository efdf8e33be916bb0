/*
 * Turns sprites and UI graphics into tinted, textured vertices in screen pixels and sends them to
 * a Renderer from back to front. Render clears the target, then draws the sprites, the canvases
 * and the overlay, so a later stage covers an earlier one. RenderFrame does this for the screen
 * and presents the result. The draw count and scratch lists are shared by all calls, so two
 * Renders must not run at the same time. Changes to the clip and blend mode are undone before the
 * next stage begins.
 */
#include "engine/ui/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace Eng {

namespace {

// While this is off, RenderFrame returns at once; Render itself ignores it.
bool sDrawEveryFrame = false;
int sDrawCount = 0;
std::vector<SpriteRenderer*> sSprites;
VertexHelper sMesh;
std::vector<UIVertex> sVertices;

constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};

Color32 Tinted(Color32 pColor, const Material* pMaterial) {
    if (!pMaterial) return pColor;
    return Color32(Color(pColor) * pMaterial->color);
}

// Compared after conversion to Color32, so a colour that comes out as full white there skips the
// multiplication for each vertex.
bool Tints(const Material* pMaterial) { return pMaterial && !(Color32(pMaterial->color) == Color32{255, 255, 255, 255}); }

void DrawSprites(Renderer& pTarget, const Camera& pCamera) {
    const auto& all = SpriteRenderer::all();
    // Sorted in a copy, which leaves the order of the registered list alone. Equal sorting orders
    // fall back to the enable sequence because std::sort does not keep ties in place.
    sSprites.assign(all.begin(), all.end());
    std::sort(sSprites.begin(), sSprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    for (SpriteRenderer* r : sSprites) {
        const Material* material = r->material.get();
        const bool hasSprite = r->sprite && r->sprite->texture();
        if (!r->isActiveAndEnabled() || (!hasSprite && !(material && material->mainTexture))) continue;
        // The mask keeps the shift within 0 to 31; layer 3 tests bit value 8.
        if ((pCamera.cullingMask & (1 << (r->gameObject()->layer & 31))) == 0) continue;
        // Without a sprite, the material's texture is drawn whole, pivot in its centre, 100 pixels a unit.
        const Texture2D& texture = hasSprite ? *r->sprite->texture() : *material->mainTexture;
        const float ppu = hasSprite && r->sprite->pixelsPerUnit() > 0 ? r->sprite->pixelsPerUnit() : 100.0f;
        const Rect pixels = hasSprite ? r->sprite->rect()
                                      : Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
        // The pivot is in pixels until divided here. A 200 x 100 sprite at 100 pixels per unit
        // with pivot (100, 50) becomes 2 x 1 units, with corners from (-1, -0.5) to (1, 0.5).
        const Vector2 pivot = (hasSprite ? r->sprite->pivot() : Vector2(pixels.width / 2, pixels.height / 2)) / ppu;
        const float w = pixels.width / ppu, h = pixels.height / ppu;
        const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
        float u0 = pixels.xMin() / tw, u1 = pixels.xMax() / tw, v0 = pixels.yMin() / th, v1 = pixels.yMax() / th;
        // Flipping swaps texture coordinates, not corners, so the picture mirrors inside the same
        // quad and an off-centre pivot does not move it.
        if (r->flipX) std::swap(u0, u1);
        if (r->flipY) std::swap(v0, v1);
        // Lower left, upper left, upper right, lower right: uv follows the same order, and kQuad
        // joins them as triangles 0-1-2 and 2-3-0.
        const Vector2 local[4] = {{-pivot.x, -pivot.y}, {-pivot.x, h - pivot.y}, {w - pivot.x, h - pivot.y}, {w - pivot.x, -pivot.y}};
        const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        const Color32 tint = material ? Color32(r->color * material->color) : Color32(r->color);
        UIVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const Vector3 screen = pCamera.WorldToScreenPoint(r->transform()->TransformPoint({local[i].x, local[i].y, 0}));
            quad[i] = {{screen.x, screen.y}, tint, uv[i]};
        }
        if (material) pTarget.SetBlendMode(material->blendMode);
        pTarget.DrawGeometry(&texture, nullptr, quad, 4, kQuad, 6);
        // Back to Alpha, because a sprite without a material sets no mode and would inherit this
        // one.
        if (material) pTarget.SetBlendMode(BlendMode::Alpha);
        ++sDrawCount;
    }
}

void DrawCanvases(Renderer& pTarget) {
    // Must come before the loop, which reads the order, alpha and clip of each element.
    GraphicRegistry::Rebuild();
    bool clipping = false;
    Rect clip;
    for (const GraphicRegistry::Element& e : GraphicRegistry::elements()) {
        Graphic* graphic = e.graphic;
        RectTransform* rt = graphic->rectTransform();
        if (!rt || !graphic->isActiveAndEnabled() || e.alpha <= 0) continue;
        if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
        graphic->FillMesh(sMesh);
        const auto& vertices = sMesh.vertices();
        if (vertices.empty() || sMesh.indices().empty()) continue;
        // The clip is sent to the target only when it differs from the last one sent, so
        // neighbours under one mask share it. The saved rectangle counts only while clipping is
        // true.
        if (e.clipped != clipping || (e.clipped && !(e.clip == clip))) {
            pTarget.SetClipRect(e.clipped ? &e.clip : nullptr);
            clipping = e.clipped;
            clip = e.clip;
        }
        // The rectangle's local plane to screen pixels, as an affine map.
        const Vector3 o = rt->TransformPoint({0, 0, 0});
        // The images of the two unit axes, less the origin, replace a full transform for each
        // vertex. With o = (100, 200) and a scale of 2, ex is (2, 0) and ey is (0, 2), so local
        // (10, 5) lands on (120, 210).
        const Vector3 ex = rt->TransformPoint({1, 0, 0}) - o;
        const Vector3 ey = rt->TransformPoint({0, 1, 0}) - o;
        const Material* material = graphic->material.get();
        const bool tints = Tints(material);
        sVertices.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const UIVertex& v = vertices[i];
            UIVertex& out = sVertices[i];
            out.position = {o.x + ex.x * v.position.x + ey.x * v.position.y, o.y + ex.y * v.position.x + ey.y * v.position.y};
            out.color = tints ? Tinted(v.color, material) : v.color;
            // Adding 0.5 rounds to nearest: 255 at alpha 0.5 gives 128.
            if (e.alpha < 1) out.color.a = static_cast<std::uint8_t>(v.color.a * e.alpha + 0.5f);
            out.uv = v.uv;
        }
        const Texture2D* texture = graphic->mainTexture();
        RenderTexture* renderTexture = graphic->mainRenderTexture();
        // The material's texture is a fallback for a graphic that has neither source of its own.
        if (!texture && !renderTexture && material) texture = material->mainTexture.get();
        if (material) pTarget.SetBlendMode(material->blendMode);
        pTarget.DrawGeometry(texture, renderTexture, sVertices.data(), static_cast<int>(sVertices.size()), sMesh.indices().data(),
                             static_cast<int>(sMesh.indices().size()));
        if (material) pTarget.SetBlendMode(BlendMode::Alpha);
        ++sDrawCount;
    }
    // The overlay is drawn next and must not be cut by the last mask.
    if (clipping) pTarget.SetClipRect(nullptr);
}

} // namespace

void SceneRenderer::Render(Renderer& pTarget) {
    sDrawCount = 0;
    Camera* camera = Camera::main();
    // A clip left in the target by earlier drawing would otherwise cut the sprites, which set none
    // themselves.
    pTarget.SetClipRect(nullptr);
    // Without a main camera the background is black and no sprites are drawn, but the canvases
    // still are.
    pTarget.Clear(camera ? Color32(camera->backgroundColor) : Color32{0, 0, 0, 255});
    if (camera) DrawSprites(pTarget, *camera);
    DrawCanvases(pTarget);
    Renderer::DrawOverlay(pTarget);
    Renderer::NoteFrameDrawn(pTarget);
}

void SceneRenderer::RenderFrame() {
    if (!sDrawEveryFrame) return;
    Renderer& screen = Renderer::screen();
    Render(screen);
    screen.Present();
}

void SceneRenderer::SetDrawEveryFrame(bool pDraw) { sDrawEveryFrame = pDraw; }
bool SceneRenderer::drawEveryFrame() { return sDrawEveryFrame; }
std::int64_t SceneRenderer::lastDrawnFrame() { return Renderer::lastScreenFrame(); }
int SceneRenderer::lastDrawCount() { return sDrawCount; }

} // namespace Eng
