#pragma once
#include "engine/physics/Collider2D.h"

namespace Eng {

// An axis-aligned box of size() (in the object's axes) around the offset.
class BoxCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }

    Vector2 size() const { return mSize; }
    void SetSize(Vector2 pSize);

    std::shared_ptr<Component> Clone() const override;

protected:
    b2Fixture* CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) override;

private:
    Vector2 mSize{1, 1};
};

} // namespace Eng
