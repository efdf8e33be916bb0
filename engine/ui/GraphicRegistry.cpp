/*
 * Turns the canvas hierarchy into one flat list of graphics in drawing order. Rebuild refreshes
 * the canvases, gathers the enabled root ones and sends Walk down from them; Walk hands a
 * WalkState down the tree, changes it by the canvases, groups, masks and raycasters it meets, and
 * appends an Element per visible graphic. A final sort puts the elements in order. The list is
 * state shared by the whole file, so elements() is as fresh as the last Rebuild, and its raw
 * pointers do not keep graphics or canvases alive.
 */
#include "engine/ui/GraphicRegistry.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace Eng {

namespace {

// Passed by value, so a change made at one object reaches its subtree but not its siblings.
struct WalkState {
    const Canvas* canvas;
    Camera* camera;
    float alpha;
    bool interactable, blocksRaycasts, raycastable, clipped;
    Rect clip;
    int order, batch;
};

std::vector<GraphicRegistry::Element> sElements;
std::vector<const Canvas*> sRoots;
int sBatches = 0;

// Disjoint rectangles give an empty one, not a negative size: spans 0..10 and 20..30 give x0 = 20
// and x1 = 10, which the max turns into 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Walk(Transform* pTransform, WalkState pState, bool pIsRoot) {
    GameObject* go = pTransform->gameObject();
    if (!go->activeSelf()) return;
    bool groupStop = false;
    float groupAlpha = 1;
    bool groupInteractable = true, groupBlocks = true;
    // Graphics are held back until the component loop ends, because a group or mask later in the
    // list applies to them too.
    Graphic* graphics[4];
    int graphicCount = 0;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->destroyed()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(comp); canvas && canvas->enabled() && !pIsRoot) {
            if (canvas->overrideSorting) {
                pState.canvas = canvas;
                pState.order = canvas->sortingOrder;
                // With equal sorting orders a nested canvas draws after its parent canvas, even
                // over siblings walked later, because the parent's batch number is lower.
                pState.batch = ++sBatches;
            }
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->enabled()) {
            groupAlpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            groupInteractable = groupInteractable && group->interactable;
            groupBlocks = groupBlocks && group->blocksRaycasts;
            groupStop = groupStop || group->ignoreParentGroups;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(comp); mask && mask->enabled()) {
            const Rect r = mask->canvasRect();
            pState.clip = pState.clipped ? Intersect(pState.clip, r) : r;
            pState.clipped = true;
        } else if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(comp)) {
            // The nearest raycaster decides: an enabled one below a disabled one turns pointer
            // input back on.
            pState.raycastable = raycaster->enabled();
        } else if (auto* graphic = dynamic_cast<Graphic*>(comp); graphic && graphic->enabled() && graphicCount < 4) {
            graphics[graphicCount++] = graphic;
        }
    }
    if (groupStop) {
        // The inherited values are replaced, not combined: inherited alpha 0.5 and own alpha 0.5
        // give 0.5 here, but 0.25 in the other branch.
        pState.alpha = groupAlpha;
        pState.interactable = groupInteractable;
        pState.blocksRaycasts = groupBlocks;
    } else {
        pState.alpha *= groupAlpha;
        pState.interactable = pState.interactable && groupInteractable;
        pState.blocksRaycasts = pState.blocksRaycasts && groupBlocks;
    }
    // Without a camera nothing is culled. A culled layer hides this object's graphics, yet its
    // children are still walked, since their layers may differ.
    const bool visible = !pState.camera || (pState.camera->cullingMask & (1 << (go->layer & 31))) != 0;
    for (int i = 0; i < graphicCount && visible; ++i) {
        GraphicRegistry::Element e;
        e.graphic = graphics[i];
        e.canvas = pState.canvas;
        e.camera = pState.camera;
        e.alpha = pState.alpha;
        e.interactable = pState.interactable;
        e.blocksRaycasts = pState.blocksRaycasts;
        e.raycastable = pState.raycastable;
        e.clipped = pState.clipped;
        e.clip = pState.clip;
        e.order = pState.order;
        e.batch = pState.batch;
        e.sequence = static_cast<int>(sElements.size());
        sElements.push_back(e);
    }
    for (int i = 0; i < pTransform->childCount(); ++i) Walk(pTransform->GetChild(i), pState, false);
}

} // namespace

void GraphicRegistry::Rebuild() {
    Canvas::UpdateRootCanvases();
    sElements.clear();
    sRoots.clear();
    sBatches = 0;
    for (const Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) sRoots.push_back(c);
    // Roots in scene order: by their objects' place in the hierarchy is not known across roots,
    // so the order they were enabled stands in for it.
    for (const Canvas* root : sRoots) {
        WalkState state{};
        state.canvas = root;
        state.camera = root->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? root->worldCamera() : nullptr;
        state.alpha = 1;
        state.interactable = state.blocksRaycasts = state.raycastable = true;
        state.order = root->sortingOrder;
        state.batch = ++sBatches;
        Walk(root->transform(), state, true);
    }
    // Sequence numbers are unique within a rebuild, so there are no ties and std::sort need not be
    // stable.
    std::sort(sElements.begin(), sElements.end(), [](const Element& a, const Element& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.sequence < b.sequence;
    });
}

const std::vector<GraphicRegistry::Element>& GraphicRegistry::elements() { return sElements; }

} // namespace Eng
