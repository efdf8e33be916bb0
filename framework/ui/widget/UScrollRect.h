#pragma once
#include "engine/ui/ScrollRect.h"

namespace Lorq {

// The framework's scroll view: templates and code name this kind instead of the engine's.
class UScrollRect : public Eng::ScrollRect {
public:
    const char* TypeName() const override { return "UScrollRect"; }
};

} // namespace Lorq
