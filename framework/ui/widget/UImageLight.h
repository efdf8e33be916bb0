#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/ui/Graphic.h"

namespace Lorq {

// A blinking pair: shows mGraphic2 and mGraphic1 in turn, swapping every mGap game-seconds from
// the moment it is enabled.
class UImageLight : public Eng::Component {
public:
    const char* TypeName() const override { return "UImageLight"; }

    float mGap = 0.5f;
    bool mEnable = true;
    Eng::Handle<Eng::Graphic> mGraphic1;
    Eng::Handle<Eng::Graphic> mGraphic2;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Templates: "mGap", "mEnable", "graphic1" and "graphic2" (template paths of objects carrying
    // a graphic).
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    void Swap();

    std::string mPath1, mPath2;
    bool mShowSecond = false;
    float mElapsed = 0;
};

} // namespace Lorq
