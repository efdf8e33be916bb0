#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Eng {

// Draws the caret and the selection of its field, in the text rectangle's place (a sibling just
// under the text, so the selection lies behind the glyphs).
class InputFieldCaret : public Graphic {
public:
    const char* TypeName() const override { return "InputFieldCaret"; }
    InputField* field = nullptr;
    void OnPopulateMesh(VertexHelper& pVh) override;
    bool Raycast(Vector2) const override { return false; }
    // A copy made with its object draws nothing: the copied field makes its own caret.
    std::shared_ptr<Component> Clone() const override { return std::make_shared<InputFieldCaret>(); }
};

namespace {

InputField* sFocused = nullptr;

template <class T>
Handle<T> HandleTo(T* p) { return p ? Handle<T>(std::static_pointer_cast<T>(p->shared_from_this())) : Handle<T>(); }

// One code point from pText at pAt (advanced past it); an invalid byte reads as one U+FFFD and
// sets pValid false.
char32_t Decode(const std::string& pText, std::size_t& pAt, bool& pValid) {
    const auto b0 = static_cast<unsigned char>(pText[pAt]);
    pValid = true;
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pAt + length > pText.size()) {
        ++pAt;
        pValid = false;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(pText[pAt + i]);
        if ((b & 0xC0) != 0x80) {
            ++pAt;
            pValid = false;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pAt;
        pValid = false;
        return 0xFFFD;
    }
    pAt += length;
    return c;
}

int CodePointCount(const std::string& pText) {
    int n = 0;
    bool valid = true;
    for (std::size_t i = 0; i < pText.size(); ++n) Decode(pText, i, valid);
    return n;
}

// The byte offset of code point pIndex (clamped to the end).
std::size_t ByteOffset(const std::string& pText, int pIndex) {
    std::size_t i = 0;
    bool valid = true;
    for (int n = 0; n < pIndex && i < pText.size(); ++n) Decode(pText, i, valid);
    return i;
}

std::string Slice(const std::string& pText, int pFrom, int pTo) {
    const std::size_t a = ByteOffset(pText, pFrom), b = ByteOffset(pText, pTo);
    return b > a ? pText.substr(a, b - a) : std::string();
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

float AnchorX(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
    default: return 0;
    }
}
float AnchorY(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    default: return 0;
    }
}

const std::shared_ptr<Font>& FontOf(const Text& pText) { return pText.font ? pText.font : Font::Default(); }

bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }
bool Control() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

} // namespace

InputField::~InputField() {
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
}

InputField* InputField::focused() { return sFocused; }

Text* InputField::textComponent() const { return mTextComponent.Get(); }
Graphic* InputField::placeholder() const { return mPlaceholder.Get(); }

void InputField::SetTextComponent(Text* pText) {
    mTextComponent = HandleTo(pText);
    if (pText) {
        pText->supportRichText = false;
        pText->horizontalOverflow = HorizontalWrapMode::Overflow;
    }
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* pPlaceholder) {
    mPlaceholder = HandleTo(pPlaceholder);
    UpdateLabel();
}

void InputField::Resolve() {
    if (mResolved) return;
    mResolved = true;
    if (!mTextComponent && !textComponentPath.empty()) {
        Transform* found = transform()->Find(textComponentPath);
        Text* t = found ? found->gameObject()->GetComponent<Text>() : nullptr;
        if (t) SetTextComponent(t);
        else Log::Error("InputField on \"" + gameObject()->name + "\": no Text at \"" + textComponentPath + "\"");
    }
    if (!mPlaceholder && !placeholderPath.empty())
        if (Transform* found = transform()->Find(placeholderPath))
            if (Graphic* g = found->gameObject()->GetComponent<Graphic>()) mPlaceholder = HandleTo(g);
}

void InputField::Start() {
    Resolve();
    UpdateLabel();
}

void InputField::SetTextWithoutNotify(const std::string& pText) {
    std::string kept;
    int count = 0;
    bool valid = true;
    for (std::size_t i = 0; i < pText.size();) {
        const std::size_t begin = i;
        const char32_t c = Decode(pText, i, valid);
        if (!valid) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(c, count, kept)) continue;
        kept.append(pText, begin, i - begin);
        ++count;
    }
    if (kept == mText) return;
    mText = std::move(kept);
    const int length = CodePointCount(mText);
    mAnchor = std::min(mAnchor, length);
    mFocus = std::min(mFocus, length);
    Changed(false);
}

void InputField::SetText(const std::string& pText) {
    const std::string before = mText;
    SetTextWithoutNotify(pText);
    if (mText != before) onValueChanged.Invoke(mText);
}

bool InputField::Accepts(char32_t c, int pAt, const std::string& pText) const {
    switch (contentType) {
    case ContentType::Standard: return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
    case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
        if (IsDigit(c)) return !(pAt == 0 && !pText.empty() && pText[0] == '-');  // nothing before the sign
        if (c == '-') return pAt == 0 && (pText.empty() || pText[0] != '-');
        if (c == '.' && contentType == ContentType::DecimalNumber)
            return pText.find('.') == std::string::npos && !(pAt == 0 && !pText.empty() && pText[0] == '-');
        return false;
    }
    return false;
}

std::string InputField::selectedText() const {
    return Slice(mText, std::min(mAnchor, mFocus), std::max(mAnchor, mFocus));
}

void InputField::SetCaretPosition(int pPosition) { SetSelection(pPosition, pPosition); }

void InputField::SetSelection(int pAnchor, int pFocus) {
    const int length = CodePointCount(mText);
    mAnchor = std::clamp(pAnchor, 0, length);
    mFocus = std::clamp(pFocus, 0, length);
    RestartBlink();
    UpdateLabel();
}

void InputField::MoveTextStart(bool pShift) { SetSelection(pShift ? mAnchor : 0, 0); }

void InputField::MoveTextEnd(bool pShift) {
    const int length = CodePointCount(mText);
    SetSelection(pShift ? mAnchor : length, length);
}

bool InputField::caretVisible() const {
    if (!mFocused || hasSelection()) return false;
    if (caretBlinkRate <= 0) return true;
    const float period = 1 / caretBlinkRate;
    return std::fmod(Time::unscaledTime() - mBlinkStart, period) < period * 0.5f;
}

void InputField::RestartBlink() { mBlinkStart = Time::unscaledTime(); }

void InputField::ActivateInputField() {
    if (mFocused || !IsInteractable()) return;
    Resolve();
    if (sFocused && sFocused != this) sFocused->DeactivateInputField();
    sFocused = this;
    mFocused = true;
    Input::SetTextInputActive(true);
    EnsureCaret();
    RestartBlink();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    mFocused = false;
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
    mAnchor = mFocus;
    if (InputFieldCaret* c = mCaret.Get()) c->SetEnabled(false);
    UpdateLabel();
    onEndEdit.Invoke(mText);
}

std::string InputField::Filter(const std::string& pTyped) const {
    // What the text will be once the selection is gone, to judge signs, points and the limit.
    const int from = std::min(mAnchor, mFocus), to = std::max(mAnchor, mFocus);
    std::string rest = Slice(mText, 0, from) + Slice(mText, to, 1 << 30);
    int count = CodePointCount(rest);
    int at = from;
    std::string kept;
    bool valid = true;
    for (std::size_t i = 0; i < pTyped.size();) {
        const std::size_t begin = i;
        const char32_t c = Decode(pTyped, i, valid);
        if (!valid) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        const std::size_t atByte = ByteOffset(rest, at);
        if (!Accepts(c, at, rest)) continue;
        rest.insert(atByte, pTyped, begin, i - begin);
        kept.append(pTyped, begin, i - begin);
        ++count;
        ++at;
    }
    return kept;
}

bool InputField::ReplaceSelection(const std::string& pInsert) {
    const int from = std::min(mAnchor, mFocus), to = std::max(mAnchor, mFocus);
    if (from == to && pInsert.empty()) return false;
    const std::size_t a = ByteOffset(mText, from), b = ByteOffset(mText, to);
    mText.replace(a, b - a, pInsert);
    mAnchor = mFocus = from + CodePointCount(pInsert);
    return true;
}

void InputField::Changed(bool pNotify) {
    RestartBlink();
    UpdateLabel();
    if (pNotify) onValueChanged.Invoke(mText);
}

void InputField::Process(const TextInput& e) {
    const int length = CodePointCount(mText);
    const bool shift = Shift();
    switch (e.key) {
    case KeyCode::None:
        if (ReplaceSelection(Filter(e.text))) Changed(true);
        return;
    case KeyCode::Backspace:
        if (!hasSelection() && mFocus > 0) mAnchor = mFocus - 1;
        if (ReplaceSelection({})) Changed(true);
        return;
    case KeyCode::Delete:
        if (!hasSelection() && mFocus < length) mAnchor = mFocus + 1;
        if (ReplaceSelection({})) Changed(true);
        return;
    case KeyCode::LeftArrow:
        if (shift) SetSelection(mAnchor, mFocus - 1);
        else if (hasSelection()) SetCaretPosition(std::min(mAnchor, mFocus));
        else SetCaretPosition(mFocus - 1);
        return;
    case KeyCode::RightArrow:
        if (shift) SetSelection(mAnchor, mFocus + 1);
        else if (hasSelection()) SetCaretPosition(std::max(mAnchor, mFocus));
        else SetCaretPosition(mFocus + 1);
        return;
    case KeyCode::Home: MoveTextStart(shift); return;
    case KeyCode::End: MoveTextEnd(shift); return;
    case KeyCode::A:
        if (Control()) SetSelection(0, length);
        return;
    case KeyCode::C:
    case KeyCode::X:
        if (!Control() || !hasSelection()) return;
        Input::SetClipboardText(selectedText());
        if (e.key == KeyCode::X && ReplaceSelection({})) Changed(true);
        return;
    case KeyCode::V:
        if (Control() && ReplaceSelection(Filter(Input::clipboardText()))) Changed(true);
        return;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        onSubmit.Invoke(mText);
        DeactivateInputField();
        return;
    case KeyCode::Escape: DeactivateInputField(); return;
    default: return;
    }
}

void InputField::Update() {
    if (!mFocused) return;
    // A press this frame that went elsewhere ends the edit.
    for (const PointerInput& p : Input::pointerEvents())
        if (p.kind == PointerInput::Kind::Down && mPressFrame != Time::frameCount()) {
            DeactivateInputField();
            return;
        }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const auto& events = Input::textEvents();
    for (std::size_t i = 0; i < events.size() && mFocused; ++i) Process(events[i]);
}

void InputField::LateUpdate() {
    // The caret lies where the text is, also when the text's rectangle moved.
    InputFieldCaret* caret = mCaret.Get();
    Text* t = textComponent();
    if (!caret || !t || !mFocused) return;
    auto* from = dynamic_cast<RectTransform*>(t->transform());
    auto* to = dynamic_cast<RectTransform*>(caret->transform());
    if (!from || !to) return;
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetPivot(from->pivot());
    to->SetSizeDelta(from->sizeDelta());
    to->SetAnchoredPosition(from->anchoredPosition());
}

void InputField::EnsureCaret() {
    Text* t = textComponent();
    if (!t) return;
    if (InputFieldCaret* c = mCaret.Get()) {
        c->SetEnabled(true);
        return;
    }
    Transform* parent = t->transform()->parent();
    auto go = GameObject::CreateWith("Caret", std::make_shared<RectTransform>(), parent);
    go->layer = t->gameObject()->layer;
    go->transform()->SetSiblingIndex(t->transform()->GetSiblingIndex());
    auto caret = go->AddComponent<InputFieldCaret>();
    caret->field = this;
    caret->raycastTarget = false;
    mCaret = Handle<InputFieldCaret>(caret);
    LateUpdate();
}

void InputField::UpdateLabel() {
    Text* t = textComponent();
    if (Graphic* p = placeholder()) p->SetEnabled(mText.empty());
    if (!t) return;
    const int length = CodePointCount(mText);
    RectTransform* rt = t->rectTransform();
    const float room = rt ? rt->rect().width : 0;
    if (room <= 0 || PrefixWidth(0, length) <= room) {
        mDrawStart = 0;
        mDrawEnd = length;
    } else {
        // Scroll sideways just enough to keep the caret in view, filling the field.
        mDrawStart = std::clamp(mDrawStart, 0, length);
        if (mFocus < mDrawStart) mDrawStart = mFocus;
        while (mDrawStart < mFocus && PrefixWidth(mDrawStart, mFocus) > room) ++mDrawStart;
        mDrawEnd = mFocus;
        while (mDrawEnd < length && PrefixWidth(mDrawStart, mDrawEnd + 1) <= room) ++mDrawEnd;
        while (mDrawStart > 0 && PrefixWidth(mDrawStart - 1, mDrawEnd) <= room) --mDrawStart;
    }
    std::string shown = Slice(mText, mDrawStart, mDrawEnd);
    if (t->text != shown) t->text = std::move(shown);
}

float InputField::PrefixWidth(int pFrom, int pTo) const {
    Text* t = textComponent();
    if (!t || pTo <= pFrom) return 0;
    const std::string piece = Slice(mText, pFrom, pTo);
    return static_cast<float>(FontOf(*t)->Width(t->fontSize, t->fontStyle, piece.c_str()));
}

float InputField::TextStartX() const {
    Text* t = textComponent();
    RectTransform* rt = t ? t->rectTransform() : nullptr;
    if (!rt) return 0;
    const Rect r = rt->rect();
    const float w = PrefixWidth(mDrawStart, mDrawEnd);
    return std::round(r.x + (r.width - w) * AnchorX(t->alignment));
}

void InputField::LineBox(float& pY, float& pHeight) const {
    Text* t = textComponent();
    RectTransform* rt = t ? t->rectTransform() : nullptr;
    pY = pHeight = 0;
    if (!rt) return;
    const Rect r = rt->rect();
    pHeight = static_cast<float>(FontOf(*t)->LineHeight(t->fontSize, t->fontStyle));
    pY = std::round(r.y + (r.height - pHeight) * AnchorY(t->alignment));
}

int InputField::IndexAtScreenPoint(Vector2 pScreen) const {
    Text* t = textComponent();
    RectTransform* rt = t ? t->rectTransform() : nullptr;
    if (!rt) return mFocus;
    const Vector3 local = rt->InverseTransformPoint({pScreen.x, pScreen.y, rt->position().z});
    const float x = local.x - TextStartX();
    int best = mDrawStart;
    float bestDistance = std::abs(x);
    for (int i = mDrawStart + 1; i <= mDrawEnd; ++i) {
        const float d = std::abs(x - PrefixWidth(mDrawStart, i));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void InputFieldCaret::OnPopulateMesh(VertexHelper& pVh) {
    pVh.Clear();
    if (!field || !field->mFocused) return;
    float y = 0, height = 0;
    field->LineBox(y, height);
    const float x0 = field->TextStartX();
    auto xAt = [&](int pIndex) {
        const int i = std::clamp(pIndex, field->mDrawStart, field->mDrawEnd);
        return x0 + field->PrefixWidth(field->mDrawStart, i);
    };
    if (field->hasSelection()) {
        const float a = xAt(std::min(field->mAnchor, field->mFocus)), b = xAt(std::max(field->mAnchor, field->mFocus));
        if (b > a) pVh.AddRect({a, y, b - a, height}, Color32(field->selectionColor));
    } else if (field->caretVisible()) {
        const float w = static_cast<float>(std::max(1, field->caretWidth));
        pVh.AddRect({std::round(xAt(field->mFocus) - w * 0.5f), y, w, height}, Color32(field->caretColor));
    }
}

void InputField::OnPointerDown(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    mPressFrame = Time::frameCount();
    ActivateInputField();
    if (mFocused) SetCaretPosition(IndexAtScreenPoint(pData.position));
}

void InputField::OnPointerUp(PointerEventData& /*pData*/) {}

void InputField::OnBeginDrag(PointerEventData& pData) { OnDrag(pData); }

void InputField::OnDrag(PointerEventData& pData) {
    if (!mFocused || pData.button != PointerEventData::InputButton::Left) return;
    SetSelection(mAnchor, IndexAtScreenPoint(pData.position));
}

void InputField::OnEndDrag(PointerEventData& /*pData*/) {}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
    if (InputFieldCaret* c = mCaret.Get()) c->field = nullptr;
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
}

void InputField::CopySettingsTo(InputField& o) const {
    o.interactable = interactable;
    o.characterLimit = characterLimit;
    o.contentType = contentType;
    o.caretBlinkRate = caretBlinkRate;
    o.caretWidth = caretWidth;
    o.caretColor = caretColor;
    o.selectionColor = selectionColor;
    o.textComponentPath = textComponentPath;
    o.placeholderPath = placeholderPath;
    o.mText = mText;
}

std::shared_ptr<Component> InputField::Clone() const {
    auto f = std::make_shared<InputField>();
    CopySettingsTo(*f);
    return f;
}

} // namespace Eng
