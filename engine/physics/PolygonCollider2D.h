#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Eng {

// A convex polygon in the object's axes.
class PolygonCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "PolygonCollider2D"; }

    const std::vector<Vector2>& points() const { return mPoints; }
    // A convex polygon of 3 to 8 points; anything else is refused with an error line.
    bool SetPoints(std::vector<Vector2> pPoints);

    std::shared_ptr<Component> Clone() const override;

protected:
    b2Fixture* CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) override;

private:
    std::vector<Vector2> mPoints{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace Eng
