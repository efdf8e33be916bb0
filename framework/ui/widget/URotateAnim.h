#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Lorq {

// Spins the object about its local z axis, speed degrees per game-second.
class URotateAnim : public Eng::Component {
public:
    const char* TypeName() const override { return "URotateAnim"; }

    float speed = 1;

    void Update() override;

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Lorq
