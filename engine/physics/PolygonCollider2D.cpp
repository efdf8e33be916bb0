#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Eng {

bool PolygonCollider2D::SetPoints(std::vector<Vector2> pPoints) {
    if (pPoints.size() < 3 || pPoints.size() > b2_maxPolygonVertices) {
        Log::Error("PolygonCollider2D: a polygon needs 3 to 8 points, not " + std::to_string(pPoints.size()));
        return false;
    }
    mPoints = std::move(pPoints);
    Rebuild();
    return true;
}

b2Fixture* PolygonCollider2D::CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    const int count = static_cast<int>(std::min<std::size_t>(mPoints.size(), b2_maxPolygonVertices));
    for (int i = 0; i < count; ++i) vertices[i].Set((mPoints[i].x + offset().x) * pScale.x, (mPoints[i].y + offset().y) * pScale.y);
    // Box2D takes the hull of the points and falls back to a unit box when they are degenerate.
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += b2Cross(vertices[i], vertices[(i + 1) % count]);
    b2PolygonShape shape;
    if (count >= 3 && std::fabs(area2) > 4 * b2_linearSlop * b2_linearSlop) shape.Set(vertices, count);
    if (count < 3 || std::fabs(area2) <= 4 * b2_linearSlop * b2_linearSlop || !shape.Validate()) {
        Log::Error("PolygonCollider2D on '" + (gameObject() ? gameObject()->name : std::string()) +
                   "': the points make no convex polygon; no shape");
        return nullptr;
    }
    pDef.shape = &shape;
    return pBody.CreateFixture(&pDef);
}

std::shared_ptr<Component> PolygonCollider2D::Clone() const {
    auto copy = std::make_shared<PolygonCollider2D>();
    CopyBaseTo(*copy);
    copy->mPoints = mPoints;
    return copy;
}

} // namespace Eng
