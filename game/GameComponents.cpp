#include "game/GameComponents.h"

#include <stdexcept>

#include "engine/anim/SpriteAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Camera.h"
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
} // namespace

void GameComponents::Register() {
    Eng::Physics2D::RegisterComponents();
    Eng::SpriteAnimation::RegisterComponent();
    if (!Eng::ComponentRegistry::Contains("Camera"))
        Eng::ComponentRegistry::Register<Eng::Camera>("Camera", [](Eng::Camera& c, const Json& j) {
            c.orthographicSize = j.value("orthographicSize", c.orthographicSize);
            c.depth = j.value("depth", c.depth);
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
        const int kind = j.at("fruitType").get<int>();
        if (!IsFruitType(kind)) throw std::runtime_error("\"fruitType\" must be 1 to 11, not " + std::to_string(kind));
        f.fruitType = static_cast<FruitType>(kind);
        f.fruitScore = j.at("fruitScore").get<int>();
        f.boomPath = Text(j, "boom", f.boomPath);
    });
}

} // namespace ZK::Fruit::Vimble
