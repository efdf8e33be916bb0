/*
 * Passes label text through the translator when it is set and when the label starts.
 */
#include "framework/ui/widget/UText.h"

namespace Lorq {

void UText::SetText(std::string_view pValue) { text = translator ? translator(pValue) : std::string(pValue); }

void UText::Start() {
    // The copy keeps the view valid while SetText assigns to text.
    if (!text.empty()) SetText(std::string(text));
}

const Eng::ComponentFields& UText::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UText>("UText", &Eng::Text::Fields(), {});
    return sFields;
}

} // namespace Lorq
