#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace Lorq {

// Spins the object about its local z axis, speed degrees per game-second.
class URotateAnim : public Eng::Component {
public:
    const char* TypeName() const override { return "URotateAnim"; }

    float speed = 1;

    void Update() override;

    // Template field: "speed".
    void FromJson(const nlohmann::ordered_json& pData) { speed = pData.value("speed", speed); }
    std::shared_ptr<Eng::Component> Clone() const override;
};

} // namespace Lorq
