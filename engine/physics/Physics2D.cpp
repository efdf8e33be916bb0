/*
 * Reads physics components from JSON templates and keeps the table of layer pairs that do not
 * collide. RegisterComponents hands ComponentRegistry one reader per component type; the collider
 * readers check and set the shape's own values first, then pass the rest to ReadCollider. A
 * missing optional key takes a default, while a value of the wrong type throws. The layer masks
 * are symmetric, and the physics world's contact filter asks them whether two objects may touch.
 */
#include "engine/physics/Physics2D.h"

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/json/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Eng {

namespace {

using JsonValue = ComponentRegistry::Json;

// The range also keeps the shifts below valid, since shifting a 32-bit value by 32 or more is
// undefined.
bool ValidLayer(int pLayer) { return pLayer >= 0 && pLayer < Physics2D::kLayerCount; }

float Number(const JsonValue& pData, const char* pKey, float pDefault) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return pDefault;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + pKey + "\" must be a number");
    Eng::Json::CheckFits<float>(*it); // a number past float's range would be undefined behaviour
    return it->get<float>();
}

bool Flag(const JsonValue& pData, const char* pKey, bool pDefault) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return pDefault;
    if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + pKey + "\" must be true or false");
    return it->get<bool>();
}

Vector2 Point(const JsonValue& pValue, const char* pKey) {
    if (!pValue.is_array() || pValue.size() != 2 || !pValue[0].is_number() || !pValue[1].is_number())
        throw std::runtime_error(std::string("\"") + pKey + "\" must be [x, y]");
    Eng::Json::CheckFits<float>(pValue[0]);
    Eng::Json::CheckFits<float>(pValue[1]);
    return {pValue[0].get<float>(), pValue[1].get<float>()};
}

Vector2 PointOr(const JsonValue& pData, const char* pKey, Vector2 pDefault) {
    auto it = pData.find(pKey);
    return it == pData.end() ? pDefault : Point(*it, pKey);
}

// The key is required. An empty list passes here and is refused by the callers' count checks.
std::vector<Vector2> Points(const JsonValue& pData) {
    auto it = pData.find("points");
    if (it == pData.end() || !it->is_array()) throw std::runtime_error("\"points\" must be a list of [x, y]");
    std::vector<Vector2> out;
    for (const JsonValue& p : *it) out.push_back(Point(p, "points"));
    return out;
}

// The settings every collider shares; the shape's own come first, then these.
void ReadCollider(Collider2D& pCollider, const JsonValue& pData) {
    pCollider.SetOffset(PointOr(pData, "offset", {}));
    // A missing isTrigger becomes false, while missing friction, bounciness and density keep the
    // collider's present values.
    pCollider.SetIsTrigger(Flag(pData, "isTrigger", false));
    pCollider.SetFriction(Number(pData, "friction", pCollider.friction()));
    pCollider.SetBounciness(Number(pData, "bounciness", pCollider.bounciness()));
    pCollider.SetDensity(Number(pData, "density", pCollider.density()));
}

RigidbodyType2D BodyType(const JsonValue& pData) {
    auto it = pData.find("bodyType");
    if (it == pData.end()) return RigidbodyType2D::Dynamic;
    // A value that is not a string becomes an empty name, matches nothing and ends in the same
    // error as an unknown name.
    const std::string name = it->is_string() ? it->get<std::string>() : std::string();
    if (name == "Dynamic") return RigidbodyType2D::Dynamic;
    if (name == "Kinematic") return RigidbodyType2D::Kinematic;
    if (name == "Static") return RigidbodyType2D::Static;
    throw std::runtime_error("\"bodyType\" must be \"Dynamic\", \"Kinematic\" or \"Static\"");
}

} // namespace

void Physics2D::RegisterComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& rb, const JsonValue& j) {
        rb.SetBodyType(BodyType(j));
        rb.SetGravityScale(Number(j, "gravityScale", 1));
        rb.SetDrag(Number(j, "drag", 0));
        rb.SetAngularDrag(Number(j, "angularDrag", 0.05f));
        rb.SetFreezeRotation(Flag(j, "freezeRotation", false));
        rb.SetContinuous(Flag(j, "continuous", false));
    });
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const JsonValue& j) {
        const float radius = Number(j, "radius", 0.5f);
        // Negated so that NaN is refused too, which a test for radius <= 0 would let through.
        if (!(radius > 0)) throw std::runtime_error("\"radius\" must be above 0");
        c.SetRadius(radius);
        ReadCollider(c, j);
    });
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const JsonValue& j) {
        const Vector2 size = PointOr(j, "size", {1, 1});
        if (!(size.x > 0 && size.y > 0)) throw std::runtime_error("\"size\" must be above 0 both ways");
        c.SetSize(size);
        ReadCollider(c, j);
    });
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, const JsonValue& j) {
        std::vector<Vector2> points = Points(j);
        // The upper bound is Box2D's default limit of vertices in a polygon.
        if (points.size() < 3 || points.size() > 8) throw std::runtime_error("a polygon needs 3 to 8 points");
        c.SetPoints(std::move(points));
        ReadCollider(c, j);
    });
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, const JsonValue& j) {
        std::vector<Vector2> points = Points(j);
        if (points.size() < 2) throw std::runtime_error("an edge chain needs at least 2 points");
        c.SetPoints(std::move(points));
        ReadCollider(c, j);
    });
}

// Out-of-range layers are ignored without an error. Box2D asks the contact filter when it makes a
// contact, so this call does not itself end contacts that already exist.
void Physics2D::IgnoreLayerCollision(int pLayerA, int pLayerB, bool pIgnore) {
    if (!ValidLayer(pLayerA) || !ValidLayer(pLayerB)) return;
    const std::uint32_t bitA = 1u << pLayerA, bitB = 1u << pLayerB;
    if (pIgnore) {
        // Both masks change, so the answer does not depend on the order of the layers: ignoring 3
        // and 5 sets bit 5 (0x20) in mask 3 and bit 3 (0x08) in mask 5.
        sIgnoreMasks[pLayerA] |= bitB;
        sIgnoreMasks[pLayerB] |= bitA;
    } else {
        sIgnoreMasks[pLayerA] &= ~bitB;
        sIgnoreMasks[pLayerB] &= ~bitA;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int pLayerA, int pLayerB) {
    if (!ValidLayer(pLayerA) || !ValidLayer(pLayerB)) return false;
    return (sIgnoreMasks[pLayerA] >> pLayerB) & 1u;
}

// These values repeat the initialisers in the header, so a change to one needs the same change in
// the other. The world takes over the gravity at its next step.
void Physics2D::ResetSettings() {
    gravity = {0, -9.81f};
    velocityIterations = 8;
    positionIterations = 3;
    for (auto& mask : sIgnoreMasks) mask = 0;
}

// The count returns to 0 when the physics world hooks into a new player loop.
std::int64_t Physics2D::stepCount() { return PhysicsWorld::Get().stepCount(); }

} // namespace Eng
