/*
 * Turns a list of points into a Box2D edge or chain fixture for the collider base class, which
 * asks for it through CreateFixture whenever the shape is built.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/base/Log.h"

namespace Eng {

bool EdgeCollider2D::SetPoints(std::vector<Vector2> pPoints) {
    if (pPoints.size() < 2) {
        Log::Error("EdgeCollider2D: an edge chain needs at least 2 points");
        return false;
    }
    mPoints = std::move(pPoints);
    Rebuild();
    return true;
}

b2Fixture* EdgeCollider2D::CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) {
    if (mPoints.size() < 2) return nullptr;
    std::vector<b2Vec2> vertices;
    vertices.reserve(mPoints.size());
    // The offset is added before scaling: x 0.5 with offset 1 and scale 2 lands at 3.
    for (Vector2 p : mPoints) vertices.push_back({(p.x + offset().x) * pScale.x, (p.y + offset().y) * pScale.y});
    // An open chain with its end points as ghosts: bodies slide over the joints without catching.
    b2ChainShape shape;
    const int count = static_cast<int>(vertices.size());
    if (count == 2) {
        b2EdgeShape edge;
        edge.SetTwoSided(vertices[0], vertices[1]);
        pDef.shape = &edge;
        // Box2D copies the shape into the fixture, so the local edge may go out of scope here.
        return pBody.CreateFixture(&pDef);
    }
    shape.CreateChain(vertices.data(), count, vertices.front(), vertices.back());
    pDef.shape = &shape;
    return pBody.CreateFixture(&pDef);
}

std::shared_ptr<Component> EdgeCollider2D::Clone() const {
    auto copy = std::make_shared<EdgeCollider2D>();
    CopyBaseTo(*copy);
    // Set directly on the copy, which has no fixture yet to rebuild.
    copy->mPoints = mPoints;
    return copy;
}

} // namespace Eng
