#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/ui/InputField.h"

namespace Lorq {

// A text input whose caret, after the standard pointer-up handling, goes to the end of the text
// without selecting: a tap always continues the text rather than editing inside it.
class UInputField2 : public Eng::InputField {
public:
    const char* TypeName() const override { return "UInputField2"; }
    void OnPointerUp(Eng::PointerEventData& pData) override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Lorq
