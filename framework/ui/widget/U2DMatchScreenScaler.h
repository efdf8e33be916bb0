#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector3.h"

namespace Lorq {

// Grows the object evenly when the target (or the main canvas) is wider than 720, once, as it
// wakes: scale = width / 720 + extra.
class U2DMatchScreenScaler : public Eng::Component {
public:
    const char* TypeName() const override { return "U2DMatchScreenScaler"; }

    Eng::Vector3 extra;
    Eng::Handle<Eng::RectTransform> target;

    void Awake() override;

    // Template fields: "extra" ([x, y, z]), "target" (template path of a UI rectangle).
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::string mTargetPath;
};

} // namespace Lorq
