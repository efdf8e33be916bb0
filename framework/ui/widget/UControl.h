#pragma once
#include "engine/core/Component.h"

namespace Lorq {

// Base of the framework's controls: show and hide hooks around activation.
class UControl : public Eng::Component {
public:
    const char* TypeName() const override { return "UControl"; }

    virtual void Init() {}
    virtual void OnDispose() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Activates or deactivates the object, then OnShow or OnHide.
    void SetActive(bool pShow);
    void OnDestroy() override { OnDispose(); }
};

} // namespace Lorq
