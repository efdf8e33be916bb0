/*
 * Ties component names to C++ types and to the readers that fill a component from its JSON data.
 * Register hands the readers over; each one runs the small helpers on its fields, passing the
 * member's present value as the default where the key may be absent, so the class's own value
 * stays in place. Data of the wrong kind or out of range throws, and the message names the key.
 */
#include "game/GameComponents.h"

#include <stdexcept>

#include "engine/anim/SpriteAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Camera.h"
#include "engine/json/Json.h"
#include "engine/physics/Physics2D.h"
#include "game/FightManager.h"
#include "game/FruitItem.h"
#include "game/KeyboardPlay.h"
#include "game/MoLaunch.h"

namespace ZK::Fruit::Vimble {

namespace {
using Json = Eng::ComponentRegistry::Json;

std::string Text(const Json& pData, const char* pKey, std::string pDefault) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return pDefault;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + pKey + "\" must be text");
    return it->get<std::string>();
}

// Readers name the field they refuse: the bundle build reports it with the file and the object.
template <class T>
T Read(const Json& pValue, const char* pKey) {
    try {
        // The fit is checked before get converts, so a number too large for T is refused instead
        // of coming out changed.
        Eng::Json::CheckFits<T>(pValue);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("\"") + pKey + "\": " + e.what());
    }
    return pValue.get<T>();
}

int Whole(const Json& pData, const char* pKey) {
    auto it = pData.find(pKey);
    if (it == pData.end()) throw std::runtime_error(std::string("\"") + pKey + "\" is missing");
    if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + pKey + "\" must be a whole number");
    return Read<int>(*it, pKey);
}

// The default covers a missing key only; a key that is there but holds text or 2.5 still throws.
int Whole(const Json& pData, const char* pKey, int pDefault) { return pData.contains(pKey) ? Whole(pData, pKey) : pDefault; }

float Number(const Json& pData, const char* pKey, float pDefault) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return pDefault;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + pKey + "\" must be a number");
    return Read<float>(*it, pKey);
}
} // namespace

void GameComponents::Register() {
    Eng::Physics2D::RegisterComponents();
    Eng::SpriteAnimation::RegisterComponent();
    // The camera may already be registered by the time this runs, and then the reader it came with
    // stays.
    if (!Eng::ComponentRegistry::Contains("Camera"))
        Eng::ComponentRegistry::Register<Eng::Camera>("Camera", [](Eng::Camera& c, const Json& j) {
            c.orthographicSize = Number(j, "orthographicSize", c.orthographicSize);
            c.depth = Whole(j, "depth", c.depth);
        });
    Eng::ComponentRegistry::Register<MoLaunch>("MoLaunch");
    Eng::ComponentRegistry::Register<KeyboardPlay>("KeyboardPlay");
    Eng::ComponentRegistry::Register<FightManager>("FightManager", [](FightManager& f, const Json& j) {
        f.fruitHolderPath = Text(j, "fruitHolder", f.fruitHolderPath);
        f.topPath = Text(j, "top", f.topPath);
        f.guidePath = Text(j, "guide", f.guidePath);
        f.floorPath = Text(j, "floor", f.floorPath);
    });
    Eng::ComponentRegistry::Register<FruitItem>("FruitItem", [](FruitItem& f, const Json& j) {
        const int kind = Whole(j, "fruitType");
        // Checked before the cast, which would take any int: 0 or 12 throws here instead of
        // becoming a fruit that does not exist.
        if (!IsFruitType(kind)) throw std::runtime_error("\"fruitType\" must be 1 to 11, not " + std::to_string(kind));
        f.fruitType = static_cast<FruitType>(kind);
        f.fruitScore = Whole(j, "fruitScore");
        f.boomPath = Text(j, "boom", f.boomPath);
    });
}

} // namespace ZK::Fruit::Vimble
