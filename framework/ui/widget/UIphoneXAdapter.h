#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"

namespace Lorq {

// Makes room for a full-screen device's notch, once, at its start step, on full-screen devices only.
class UIphoneXAdapter : public Eng::Component {
public:
    enum class XAdapterType : int { Height = 1, Pos = 2, TargetHeight = 3, RateHeight = 4 };
    enum class HandleType : int { TwoD = 1, RectTransform = 2 };

    const char* TypeName() const override { return "UIphoneXAdapter"; }

    XAdapterType type = XAdapterType::Height;
    HandleType handle = HandleType::RectTransform;
    float pos = 53;
    float height = 53;
    Eng::Handle<Eng::Transform> targetTransform;

    void Start() override;

    // Template fields: "adapterType" ("type" names the component) and "handle" (names or numbers),
    // "pos", "height", "targetTransform" (template path).
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::string mTargetPath;
};

} // namespace Lorq
