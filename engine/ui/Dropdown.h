#pragma once
#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

class Text;

// A choice of one option from a list of strings. The caption Text (captionTextPath) shows the
// chosen option. A click opens the list: a copy of the template child (templatePath, kept
// inactive) with one copy of its item (itemPath, below the template) per option, stacked
// downwards at the item's height; each item's Text (itemTextPath, below the item) shows its
// option, and an item's Toggle, if it has one, is on for the chosen option. The item's parent
// grows by the extra items' height (give it a top pivot to grow downwards).
//
// The open list draws above everything through a canvas of its own (sorting order
// kListSortingOrder), over a transparent blocker that covers the root canvas just below it:
// clicking an item chooses it and closes the list, clicking anywhere else (the blocker) closes it.
// onValueChanged comes only when the value changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    ~Dropdown() override;
    const char* TypeName() const override { return "Dropdown"; }

    std::vector<std::string> options;
    std::string captionTextPath = "Label";
    std::string templatePath = "Template";
    std::string itemPath = "Item";
    std::string itemTextPath = "Item Label";

    UIEvent<int> onValueChanged;

    int value() const { return mValue; }
    // Clamped to the options (0 when there are none); the caption follows.
    void SetValue(int pValue);
    void SetValueWithoutNotify(int pValue);
    void AddOptions(const std::vector<std::string>& pOptions);
    void ClearOptions();
    // Shows the chosen option in the caption again (after changing options).
    void RefreshShownValue();

    bool IsExpanded() const { return mList.Get() != nullptr; }
    void Show();
    void Hide();
    // The open list's object, or null.
    GameObject* list() const { return mList.Get(); }
    Text* captionText() const;

    void OnPointerClick(PointerEventData& pData) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

    // An item of the open list chose its option (the list's items call it).
    void OnSelectItem(int pIndex);

private:
    void Set(int pValue, bool pNotify);

    int mValue = 0;
    Handle<GameObject> mList, mBlocker;
};

} // namespace Eng
