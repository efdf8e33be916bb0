#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ComponentFields.h"
#include "engine/ui/Text.h"

namespace Lorq {

// A label that shows its text through the language table: SetText("k_play") shows the entry of
// "k_play" in the current language. Texts authored in the template are translated at the start.
class UText : public Eng::Text {
public:
    const char* TypeName() const override { return "UText"; }

    // The language table's look-up (key to text). Until one is installed a key shows as itself.
    static inline std::function<std::string(std::string_view)> translator;

    // The shown (translated) text.
    virtual const std::string& GetText() const { return text; }
    virtual void SetText(std::string_view pValue);

    void Start() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Lorq
