/*
 * Passes label text through the shared translator before storing it, both for SetText calls and
 * for the template's text at Start.
 */
#include "framework/ui/widget/UText.h"

namespace Lorq {

void UText::SetText(std::string_view pValue) { text = translator ? translator(pValue) : std::string(pValue); }

void UText::Start() {
    // The copy keeps the view passed to SetText from pointing into text, the member being
    // overwritten.
    if (!text.empty()) SetText(std::string(text));
}

std::shared_ptr<Eng::Component> UText::Clone() const {
    // Settings are copied one by one, so a field left out here keeps its default in the clone.
    auto copy = std::make_shared<UText>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->text = text;
    copy->font = font;
    copy->fontSize = fontSize;
    copy->fontStyle = fontStyle;
    copy->lineSpacing = lineSpacing;
    copy->supportRichText = supportRichText;
    copy->alignment = alignment;
    copy->horizontalOverflow = horizontalOverflow;
    copy->verticalOverflow = verticalOverflow;
    copy->resizeTextForBestFit = resizeTextForBestFit;
    copy->resizeTextMinSize = resizeTextMinSize;
    copy->resizeTextMaxSize = resizeTextMaxSize;
    return copy;
}

} // namespace Lorq
