#pragma once
#include "engine/ui/Image.h"

namespace Lorq {

// The framework's image: templates and code name this kind instead of the engine's.
class UImage : public Eng::Image {
public:
    const char* TypeName() const override { return "UImage"; }
    std::shared_ptr<Eng::Component> Clone() const override;
};

} // namespace Lorq
