/*
 * Gives a circle collider its Box2D shape and keeps it in line with the object's scale, through a
 * full Rebuild after a radius change and in place when the scale changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>
#include <cmath>

namespace Eng {

namespace {
// A radius of 0.5 at scale (-2, 1) gives 1; the absolute values keep a mirrored object's radius
// positive.
float RadiusAt(float pRadius, Vector2 pScale) { return pRadius * std::max(std::fabs(pScale.x), std::fabs(pScale.y)); }
} // namespace

void CircleCollider2D::SetRadius(float pRadius) {
    if (pRadius == mRadius) return;
    mRadius = pRadius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) {
    b2CircleShape shape;
    // At scale 0 the radius would vanish, so b2_linearSlop is the floor.
    shape.m_radius = std::max(RadiusAt(mRadius, pScale), b2_linearSlop);
    shape.m_p.Set(offset().x * pScale.x, offset().y * pScale.y);
    pDef.shape = &shape;
    return pBody.CreateFixture(&pDef);
}

bool CircleCollider2D::ResizeInPlace(b2Fixture& pFixture, Vector2 pScale) {
    auto* shape = static_cast<b2CircleShape*>(pFixture.GetShape());
    shape->m_radius = std::max(RadiusAt(mRadius, pScale), b2_linearSlop);
    shape->m_p.Set(offset().x * pScale.x, offset().y * pScale.y);
    return true;
}

std::shared_ptr<Component> CircleCollider2D::Clone() const {
    auto copy = std::make_shared<CircleCollider2D>();
    CopyBaseTo(*copy);
    copy->mRadius = mRadius;
    return copy;
}

} // namespace Eng
