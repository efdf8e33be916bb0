/*
 * Builds a Box2D box fixture from a size, an offset and the object's scale; a changed size
 * rebuilds the fixture.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>
#include <cmath>

namespace Eng {

void BoxCollider2D::SetSize(Vector2 pSize) {
    if (pSize == mSize) return;
    mSize = pSize;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) {
    // SetAsBox takes half sizes: 2 wide at scale -3 gives 3. The lower bound keeps a zero size
    // from making a degenerate polygon.
    const float hx = std::max(std::fabs(mSize.x * pScale.x) / 2, b2_linearSlop);
    const float hy = std::max(std::fabs(mSize.y * pScale.y) / 2, b2_linearSlop);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, {offset().x * pScale.x, offset().y * pScale.y}, 0);
    pDef.shape = &shape;
    return pBody.CreateFixture(&pDef);
}

std::shared_ptr<Component> BoxCollider2D::Clone() const {
    auto copy = std::make_shared<BoxCollider2D>();
    CopyBaseTo(*copy);
    copy->mSize = mSize;
    return copy;
}

} // namespace Eng
