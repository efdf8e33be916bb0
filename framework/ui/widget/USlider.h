#pragma once
#include "engine/ui/Slider.h"

namespace Lorq {

// The framework's slider: templates and code name this kind instead of the engine's.
class USlider : public Eng::Slider {
public:
    const char* TypeName() const override { return "USlider"; }
    std::shared_ptr<Eng::Component> Clone() const override;
};

} // namespace Lorq
