/*
 * Holds a chosen index into a list of strings and builds a pop-up list to change it. Show copies
 * the template, fills in one item per option and puts a blocker behind the list. A DropdownPart on
 * each item and on the blocker sends clicks back, to OnSelectItem or to Hide. Value changes go
 * through Set, except that ClearOptions and field loading write the index directly. mList doubles
 * as the open state, so Hide must reset it before the list can open again.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Eng {

namespace {

// Receives the clicks of the open list's parts for its dropdown.
class DropdownPart : public Component, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "DropdownPart"; }
    Handle<Dropdown> dropdown;
    int index = -1; // the option of an item; -1 for the blocker
    void OnPointerClick(PointerEventData& pData) override {
        if (pData.button != PointerEventData::InputButton::Left) return;
        Dropdown* d = dropdown.Get();
        if (!d) return;
        // Either call takes down the object this part sits on, so the part does nothing more
        // afterwards.
        if (index >= 0) d->OnSelectItem(index);
        else d->Hide();
    }
};

// Unlike the climb in Canvas.cpp, this one includes the starting object itself and requires the
// canvas to be active as well as enabled.
Canvas* CanvasAbove(Transform* pFrom) {
    for (Transform* t = pFrom; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Does nothing but reset when the object is already gone, so Hide may be called repeatedly.
void TakeDown(Handle<GameObject>& pHandle) {
    if (GameObject* go = pHandle.Get()) {
        go->SetActive(false); // gone from drawing and raycasts at once
        Destroy(go);
    }
    pHandle.Reset();
}

} // namespace

Dropdown::~Dropdown() = default;

// Looks the path up on every call, so callers must expect null when the path is empty or leads to
// no Text.
Text* Dropdown::captionText() const {
    // A component read from a template has no object yet.
    Transform* t = captionTextPath.empty() || !gameObject() ? nullptr : transform()->Find(captionTextPath);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

void Dropdown::Set(int pValue, bool pNotify) {
    // With no options the upper bound is still 0, which keeps the clamp's range valid. With three
    // options, a request for 7 becomes 2.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int v = std::clamp(pValue, 0, last);
    const bool changed = v != mValue;
    mValue = v;
    // The index and caption are updated before the event, so listeners see the new state; the
    // caption is refreshed even when the index is unchanged, as the options may have been edited.
    RefreshShownValue();
    if (changed && pNotify) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int pValue) { Set(pValue, true); }
void Dropdown::SetValueWithoutNotify(int pValue) { Set(pValue, false); }

void Dropdown::AddOptions(const std::vector<std::string>& pOptions) {
    options.insert(options.end(), pOptions.begin(), pOptions.end());
    RefreshShownValue();
}

// Goes back to index 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    mValue = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The bounds check matters because options is public and may have shrunk since mValue was set;
    // the caption is then blank.
    if (Text* caption = captionText())
        caption->text = mValue >= 0 && mValue < static_cast<int>(options.size()) ? options[mValue] : std::string();
}

void Dropdown::Start() {
    if (!templatePath.empty()) {
        if (Transform* t = transform()->Find(templatePath)) t->gameObject()->SetActive(false);
        else Log::Error("Dropdown on \"" + gameObject()->name + "\": no template at \"" + templatePath + "\"");
    }
    if (!captionTextPath.empty() && !captionText())
        Log::Error("Dropdown on \"" + gameObject()->name + "\": no Text at \"" + captionTextPath + "\"");
    // Brings the starting index into range and fills the caption without telling listeners.
    Set(mValue, false);
}

void Dropdown::OnPointerClick(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    Transform* templ = templatePath.empty() ? nullptr : transform()->Find(templatePath);
    if (!templ) {
        Log::Error("Dropdown on \"" + gameObject()->name + "\": no template at \"" + templatePath + "\"; the list cannot open");
        return;
    }
    Canvas* near = CanvasAbove(transform());
    // With no canvas above, the list still opens, but there is no blocker to catch clicks outside
    // it.
    Canvas* root = near ? near->rootCanvas() : nullptr;
    Handle<Dropdown> self(std::static_pointer_cast<Dropdown>(shared_from_this()));

    // Above the list's canvas: a transparent blocker over the whole root canvas, just below it.
    if (root) {
        auto blocker = GameObject::CreateWith("Blocker", std::make_shared<RectTransform>(), root->transform());
        // A camera canvas shows only the layers its camera includes, so the blocker takes the
        // dropdown's layer.
        blocker->layer = gameObject()->layer;
        auto* rt = static_cast<RectTransform*>(blocker->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        auto canvas = blocker->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        // One below the list, so the items get clicks first and the blocker gets the rest.
        canvas->sortingOrder = kListSortingOrder - 1;
        blocker->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        // The part's index stays at -1, which makes a click close the list.
        blocker->AddComponent<DropdownPart>()->dropdown = self;
        mBlocker = Handle<GameObject>(blocker);
    }

    auto list = Instantiate(*templ->gameObject(), templ->parent());
    list->name = "Dropdown List";
    list->transform()->SetSiblingIndex(templ->GetSiblingIndex() + 1);
    auto canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    // Stored before the items are built, so Hide can remove the list even if the item is missing
    // below.
    mList = Handle<GameObject>(list);

    Transform* itemT = itemPath.empty() ? nullptr : list->transform()->Find(itemPath);
    auto* item = itemT ? dynamic_cast<RectTransform*>(itemT) : nullptr;
    if (!item) {
        Log::Error("Dropdown on \"" + gameObject()->name + "\": no item rectangle at \"" + templatePath + "/" + itemPath + "\"");
    } else {
        // The item inside the copied list serves as the pattern. With height 40 and a first y of
        // -20, three options land at -20, -60 and -100.
        const float height = item->rect().height;
        const Vector2 first = item->anchoredPosition();
        const int count = static_cast<int>(options.size());
        for (int i = 0; i < count; ++i) {
            auto copy = Instantiate(*item->gameObject(), item->parent());
            copy->name = "Item " + std::to_string(i) + ": " + options[i];
            auto* rt = static_cast<RectTransform*>(copy->transform());
            rt->SetAnchoredPosition({first.x, first.y - height * static_cast<float>(i)});
            Transform* label = itemTextPath.empty() ? nullptr : rt->Find(itemTextPath);
            if (Text* t = label ? label->gameObject()->GetComponent<Text>() : nullptr) t->text = options[i];
            if (auto* toggle = copy->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(i == mValue);
            auto part = copy->AddComponent<DropdownPart>();
            part->dropdown = self;
            part->index = i;
            copy->SetActive(true);
        }
        // The pattern is hidden only after all copies are made; it must not show beneath item 0,
        // which has the same position.
        item->gameObject()->SetActive(false);
        if (auto* content = dynamic_cast<RectTransform*>(item->parent()); content && count > 1)
            content->SetSizeDelta(content->sizeDelta() + Vector2{0, height * static_cast<float>(count - 1)});
    }
    // Shown only now, with its items in place.
    list->SetActive(true);
}

void Dropdown::Hide() {
    TakeDown(mList);
    TakeDown(mBlocker);
}

void Dropdown::OnSelectItem(int pIndex) {
    // Listeners run while the list is still open, so a Show called from one returns at once.
    SetValue(pIndex);
    Hide();
}

// The blocker hangs under the root canvas, not under the dropdown, so it would stay behind and go
// on catching clicks.
void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnDestroy() { Hide(); }

const ComponentFields& Dropdown::Fields() {
    static constexpr auto kFinish = [](Component& pObject, const ComponentFields::Json&) {
        auto& dropdown = static_cast<Dropdown&>(pObject);
        // A loaded index out of range is an error, not clamped as in SetValue. Zero is accepted
        // even without options; with three options, 3 is refused.
        const int value = dropdown.mValue;
        if (value < 0 || (value > 0 && value >= static_cast<int>(dropdown.options.size())))
            throw FieldError("value", "expected an index into options");
        dropdown.SetValueWithoutNotify(value);
    };
    static const ComponentFields sFields = ComponentFields::Of<Dropdown>("Dropdown", &Selectable::Fields(),
                                                                         {
                                                                             {"captionText", &Dropdown::captionTextPath},
                                                                             {"template", &Dropdown::templatePath},
                                                                             {"item", &Dropdown::itemPath},
                                                                             {"itemText", &Dropdown::itemTextPath},
                                                                             {"options", &Dropdown::options},
                                                                             {"value", &Dropdown::mValue},
                                                                         },
                                                                         kFinish);
    return sFields;
}

} // namespace Eng
