#pragma once
#include "engine/physics/Collider2D.h"

namespace Eng {

// A circle of radius() around the offset; scales with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }

    float radius() const { return mRadius; }
    void SetRadius(float pRadius);

    std::shared_ptr<Component> Clone() const override;

protected:
    b2Fixture* CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) override;
    bool ResizeInPlace(b2Fixture& pFixture, Vector2 pScale) override;

private:
    float mRadius = 0.5f;
};

} // namespace Eng
