#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Value changes of the standard control on the same object, found when the component starts, the
// first of: a text input (its text -> strChanged), a slider (value -> floatChanged), a toggle
// (on -> boolChanged), a scroll view (normalised position -> vec2Changed), a dropdown (the chosen
// index as a float -> floatChanged). The others on the object are not heard.
class UValueListener : public Eng::Component {
public:
    const char* TypeName() const override { return "UValueListener"; }

    TvGameAction<const std::string&> strChanged;
    TvGameAction<float> floatChanged;
    TvGameAction<bool> boolChanged;
    TvGameAction<Eng::Vector2> vec2Changed;

    static UValueListener* Get(Eng::GameObject* pGo);
    static UValueListener* Get(Eng::Component* pComp);

    void Start() override;
};

} // namespace Lorq
