#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Eng {

// Line segments through points(), in the object's axes. Two points make one two-sided edge. A
// longer chain is one-sided, as Box2D chains are: bodies collide with it only on the side to the
// right of its direction of travel (a floor under falling bodies runs from right to left).
// Walls that must never be crossed are better made of boxes.
class EdgeCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "EdgeCollider2D"; }

    const std::vector<Vector2>& points() const { return mPoints; }
    // An open chain of at least 2 points; fewer is refused with an error line.
    bool SetPoints(std::vector<Vector2> pPoints);

    std::shared_ptr<Component> Clone() const override;

protected:
    b2Fixture* CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) override;

private:
    std::vector<Vector2> mPoints{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace Eng
