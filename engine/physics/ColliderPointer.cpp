/*
 * Turns the primary pointer's downs and ups into calls on the components of the object under it.
 * Process goes through the frame's events; for a down, OverlapPoint asks Box2D for the fixtures at
 * the point and picks the topmost, and ForEachHandler calls the handlers on its object. That
 * object is remembered in sPressed, so the matching up goes there without a new query.
 */
#include "engine/physics/ColliderPointer.h"

#include <box2d/box2d.h>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace Eng {

namespace {

Handle<GameObject> sPressed; // the object that took the primary pointer's down
int sPressedId = 0;

struct Candidate {
    Collider2D* collider;
    int order;
    float depth;
};

class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 pPoint) : mPoint(pPoint) {}
    bool ReportFixture(b2Fixture* pFixture) override {
        // The query reports fixtures whose bounding boxes overlap the search box; TestPoint checks
        // the real shape. Box2D edges and chains contain no point, so they are not hit.
        if (pFixture->TestPoint(mPoint)) found.push_back(reinterpret_cast<Collider2D*>(pFixture->GetUserData().pointer));
        return true;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 mPoint;
};

// Order 5 beats order 3 at whatever depth; with equal orders the smaller depth wins. On a full tie
// neither is above the other, and the one found first stays.
bool Above(const Candidate& a, const Candidate& b) {
    if (a.order != b.order) return a.order > b.order;
    return a.depth < b.depth;
}

template <class F>
void ForEachHandler(GameObject* pGo, F pCall) {
    // The size is read again each round and the component is held by a shared_ptr, because a
    // handler may add or destroy components.
    for (std::size_t i = 0; i < pGo->components().size(); ++i) {
        std::shared_ptr<Component> c = pGo->components()[i];
        auto* handler = dynamic_cast<IColliderPointerHandler*>(c.get());
        if (!handler || c->destroyed() || !c->isActiveAndEnabled()) continue;
        PlayerLoop::Guard("collider pointer event", c.get(), [&] { pCall(*handler); });
    }
}

} // namespace

Collider2D* ColliderPointer::OverlapPoint(Vector2 pWorld) {
    const b2Vec2 point(pWorld.x, pWorld.y);
    PointQuery query(point);
    b2AABB box;
    box.lowerBound = point - b2Vec2(0.001f, 0.001f);
    box.upperBound = point + b2Vec2(0.001f, 0.001f);
    PhysicsWorld::Get().world().QueryAABB(&query, box);
    Camera* camera = Camera::main();
    const Vector3 eye = camera ? camera->transform()->position() : Vector3{};
    const Vector3 forward = camera ? camera->forward() : Vector3{0, 0, 1};
    bool any = false;
    Candidate best{};
    for (Collider2D* c : query.found) {
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        const SpriteRenderer* r = c->gameObject()->GetComponent<SpriteRenderer>();
        const Vector3 p = c->transform()->position() - eye;
        // Depth is measured along the camera's forward axis: eye z -10, forward (0, 0, 1) and
        // object z 2 give 12. Without a SpriteRenderer the order is 0.
        const Candidate candidate{c, r ? r->sortingOrder : 0, p.x * forward.x + p.y * forward.y + p.z * forward.z};
        if (!any || Above(candidate, best)) best = candidate;
        any = true;
    }
    return any ? best.collider : nullptr;
}

void ColliderPointer::Process() {
    const auto& events = Input::pointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PointerInput e = events[i];
        if ((e.pointerId != -1 && e.pointerId != 0) || (e.kind != PointerInput::Kind::Down && e.kind != PointerInput::Kind::Up)) continue;
        Camera* camera = Camera::main();
        ColliderPointerEvent data;
        data.pointerId = e.pointerId;
        data.screenPosition = e.position;
        if (camera) {
            const Vector3 w = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
            data.worldPosition = {w.x, w.y};
        }
        if (e.kind == PointerInput::Kind::Down) {
            // Without a camera a down has no world point and is dropped; an up is still delivered,
            // with worldPosition left at its default.
            if (!camera) continue;
            Collider2D* hit = OverlapPoint(data.worldPosition);
            GameObject* go = hit ? hit->gameObject() : nullptr;
            // A down that hits nothing clears the earlier press.
            sPressed = go ? Handle<GameObject>(go->shared()) : Handle<GameObject>();
            sPressedId = e.pointerId;
            if (go) ForEachHandler(go, [&](IColliderPointerHandler& h) { h.OnColliderPointerDown(data); });
        } else if (e.pointerId == sPressedId) {
            GameObject* go = sPressed.Get();
            // Cleared before the handlers run, so a press gets one up at most.
            sPressed.Reset();
            if (go) ForEachHandler(go, [&](IColliderPointerHandler& h) { h.OnColliderPointerUp(data); });
        }
    }
}

void ColliderPointer::Reset() { sPressed.Reset(); }

} // namespace Eng
