#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace Lorq {

// Press feedback: the object shrinks to mScale of its size while the pointer is down on it.
class UScale : public Eng::Component, public Eng::IPointerDownHandler, public Eng::IPointerUpHandler {
public:
    const char* TypeName() const override { return "UScale"; }

    float mScale = 0.95f;

    void Awake() override;
    void OnPointerDown(Eng::PointerEventData& pData) override;
    void OnPointerUp(Eng::PointerEventData& pData) override;

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    Eng::Vector3 mDefaultScale = Eng::Vector3::one();
    Eng::Vector3 mTargetScale = Eng::Vector3::one();
};

} // namespace Lorq
