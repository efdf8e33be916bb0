#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Lorq {

// Stretches one axis by how much the main canvas exceeds the 720 x 1280 reference, once, as it
// wakes.
class U2DAdapterScaler : public Eng::Component {
public:
    enum class ScaleMode : int { Width = 1, Height = 2 };

    const char* TypeName() const override { return "U2DAdapterScaler"; }

    ScaleMode mode = ScaleMode::Width;

    void Awake() override;

    // Template field: "mode" ("Width" or "Height", or their numbers).
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Lorq
