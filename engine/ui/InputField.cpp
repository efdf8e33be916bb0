/*
 * Edits one line of text: Update hands the frame's text events to Process, which changes mText
 * through Splice and then refreshes the label. mText is UTF-8, and mCells runs beside it with one
 * cell per code point, so the anchor, focus and window positions are code point indices, not
 * bytes. Any change to mText must bring the cells up to date before an index is used again.
 * UpdateLabel picks the window of cells that fits the text rectangle, and the caret graphic and
 * pointer hits use that same window and the same widths. One field at a time holds the focus,
 * through sFocused.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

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
    // Not owned. EnsureCaret sets it and the field's OnDestroy clears it, after which
    // OnPopulateMesh draws nothing.
    InputField* field = nullptr;
    void OnPopulateMesh(VertexHelper& pVh) override;
    // Presses pass through the caret and selection to what lies under them.
    bool Raycast(Vector2) const override { return false; }
    // A copy made with its object draws nothing: the copied field makes its own caret.
    std::shared_ptr<Component> Clone() const override { return std::make_shared<InputFieldCaret>(); }
};

namespace {

// Not owned, null when no field is being edited. It is set on activation and must be cleared
// before the field dies, which both OnDestroy and the destructor see to.
InputField* sFocused = nullptr;

// The object must already be held by a shared_ptr, or shared_from_this throws. Null gives an empty
// handle.
template <class T>
Handle<T> HandleTo(T* p) {
    return p ? Handle<T>(std::static_pointer_cast<T>(p->shared_from_this())) : Handle<T>();
}

// One code point from pText at pAt (advanced past it); an invalid byte reads as one U+FFFD and
// sets pValid false.
char32_t Decode(const std::string& pText, std::size_t& pAt, bool& pValid) {
    // pAt must be below the size. The lead byte's high bits give the length: for the bytes C3 A9,
    // C3 >> 5 is 6, so two bytes; C3 leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    const auto b0 = static_cast<unsigned char>(pText[pAt]);
    pValid = true;
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // Also catches a sequence cut off by the end of the string, before its missing bytes would be
    // read.
    if (length == 0 || pAt + length > pText.size()) {
        ++pAt;
        pValid = false;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(pText[pAt + i]);
        // Only the lead byte is skipped, since the byte that broke the sequence may itself start a
        // valid code point.
        if ((b & 0xC0) != 0x80) {
            ++pAt;
            pValid = false;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest code point each length may carry, by index. C0 80 would decode to 0, which is
    // below 0x80, so the overlong form is refused; surrogates and values past 0x10FFFF are refused
    // with it.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pAt;
        pValid = false;
        return 0xFFFD;
    }
    pAt += length;
    return c;
}

// Code points of pair widths keyed with this before them are measured alone.
constexpr char32_t kAlone = 0x1FFFFF;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The share of the spare width that goes to the left of the text; the left alignments fall to the
// default.
float AnchorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}
// The share of the spare height that goes below the text, as y grows upwards; the lower alignments
// fall to the default.
float AnchorY(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 1;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        default: return 0;
    }
}

// Cell widths and line height both take their font from here, so a text without one is measured
// with the same default in both.
const std::shared_ptr<Font>& FontOf(const Text& pText) { return pText.font ? pText.font : Font::Default(); }

bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }
bool Control() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

} // namespace

// Gives the focus back without calling any listener.
InputField::~InputField() {
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
}

InputField* InputField::focused() { return sFocused; }

Text* InputField::textComponent() const { return mTextComponent.Get(); }
Graphic* InputField::placeholder() const { return mPlaceholder.Get(); }

// Rich text is turned off so that typed tags show as typed, and overflow is on because the window,
// not wrapping, keeps the line inside the rectangle. The label's own string is replaced by
// UpdateLabel.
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

// Runs once, from Start or from an activation that comes earlier. A component already set by code
// wins over its path, and a path that finds nothing is not tried again.
void InputField::Resolve() {
    if (mResolved) return;
    mResolved = true;
    if (!mTextComponent && !textComponentPath.empty()) {
        Transform* found = transform()->Find(textComponentPath);
        Text* t = found ? found->gameObject()->GetComponent<Text>() : nullptr;
        if (t) SetTextComponent(t);
        else Log::Error("InputField on \"" + gameObject()->name + "\": no Text at \"" + textComponentPath + "\"");
    }
    // A placeholder is optional, so a path without a match is passed over silently.
    if (!mPlaceholder && !placeholderPath.empty())
        if (Transform* found = transform()->Find(placeholderPath))
            if (Graphic* g = found->gameObject()->GetComponent<Graphic>()) mPlaceholder = HandleTo(g);
}

void InputField::Start() {
    Resolve();
    UpdateLabel();
}

// Judges each code point as if typed at the end of what was kept so far. A refused one is dropped
// and the rest goes on, so "-1-2" becomes "-12" for IntegerNumber, while reaching the limit stops
// the loop: with limit 3, "12345" gives "123".
void InputField::SetTextWithoutNotify(const std::string& pText) {
    std::string kept;
    TextShape shape;
    int count = 0;
    bool valid = true;
    for (std::size_t i = 0; i < pText.size();) {
        const std::size_t begin = i;
        const char32_t c = Decode(pText, i, valid);
        if (!valid) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(c, count, shape)) continue;
        if (shape.empty) shape.first = c;
        shape.empty = false;
        shape.hasPoint = shape.hasPoint || c == '.';
        kept.append(pText, begin, i - begin);
        ++count;
    }
    // An unchanged text leaves the caret, the selection and the cells as they are.
    if (kept == mText) return;
    mText = std::move(kept);
    RebuildCells();
    const int length = Length();
    // The old positions may lie past the new end. This has to follow RebuildCells, as the length
    // comes from the new text.
    mAnchor = std::min(mAnchor, length);
    mFocus = std::min(mFocus, length);
    Changed(false);
}

// Compares after filtering, so setting "12a" over "12" in an IntegerNumber field notifies nobody.
void InputField::SetText(const std::string& pText) {
    const std::string before = mText;
    SetTextWithoutNotify(pText);
    if (mText != before) onValueChanged.Invoke(mText);
}

// Whether c may stand at index pAt, where pText describes the text around it without the
// selection. The number types judge only one character at a time, so unfinished texts such as "-"
// or "." pass and a reader of the text must expect them.
bool InputField::Accepts(char32_t c, int pAt, const TextShape& pText) const {
    const bool beforeSign = pAt == 0 && !pText.empty && pText.first == '-'; // nothing goes before the sign
    switch (contentType) {
        // Refuses the control characters, so a pasted line break or tab is dropped and the text
        // stays on one line.
        case ContentType::Standard: return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            // With "-5" and the caret at 0 a digit is refused, as it would give "1-5".
            if (IsDigit(c)) return !beforeSign;
            if (c == '-') return pAt == 0 && (pText.empty || pText.first != '-');
            if (c == '.' && contentType == ContentType::DecimalNumber) return !pText.hasPoint && !beforeSign;
            return false;
    }
    return false;
}

std::string InputField::selectedText() const { return std::string(Slice(std::min(mAnchor, mFocus), std::max(mAnchor, mFocus))); }

// The end index maps to the text's size, so a range may end at Length(); negative indices count as
// 0.
std::size_t InputField::ByteAt(int pIndex) const {
    return pIndex < Length() ? mCells[static_cast<std::size_t>(std::max(0, pIndex))].byte : mText.size();
}

// The result points into mText and is good only until the text changes; an empty or reversed range
// gives an empty view.
std::string_view InputField::Slice(int pFrom, int pTo) const {
    const std::size_t a = ByteAt(pFrom), b = ByteAt(pTo);
    return b > a ? std::string_view(mText).substr(a, b - a) : std::string_view();
}

// The first cell counts with its width alone and each later one with what it adds after its
// neighbour. The whole text is answered from mAfterSum without a loop, so that sum must stay exact
// through every edit.
int InputField::CellWidth(int pFrom, int pTo) const {
    pFrom = std::max(pFrom, 0);
    pTo = std::min(pTo, Length());
    if (pTo <= pFrom) return 0;
    if (pFrom == 0 && pTo == Length()) return mCells[0].alone + static_cast<int>(mAfterSum);
    int width = mCells[static_cast<std::size_t>(pFrom)].alone;
    for (int i = pFrom + 1; i < pTo; ++i) width += mCells[static_cast<std::size_t>(i)].after;
    return width;
}

// Replaces the cells [pFrom, pTo) and returns how many code points went in, with text, cells and
// mAfterSum in step afterwards. The anchor and focus are left to the caller.
int InputField::Splice(int pFrom, int pTo, std::string_view pInsert) {
    const int length = Length();
    pFrom = std::clamp(pFrom, 0, length);
    pTo = std::clamp(pTo, pFrom, length);
    // The removed cells and the one after them (its neighbour changes) leave the sum.
    for (int i = std::max(pFrom, 1); i < std::min(pTo + 1, length); ++i) mAfterSum -= mCells[static_cast<std::size_t>(i)].after;
    // Byte offsets are read while text and cells still agree; after the replace below they would
    // be wrong.
    const std::size_t a = ByteAt(pFrom), b = ByteAt(pTo);
    mText.replace(a, b - a, pInsert);
    mCells.erase(mCells.begin() + pFrom, mCells.begin() + pTo);
    int count = 0;
    bool valid = true;
    // Counts the new code points first, so the later cells are moved only once.
    for (std::size_t i = a; i < a + pInsert.size(); ++count) Decode(mText, i, valid);
    mCells.insert(mCells.begin() + pFrom, static_cast<std::size_t>(count), Cell{});
    std::size_t byte = a;
    for (int k = 0; k < count; ++k) {
        Cell& cell = mCells[static_cast<std::size_t>(pFrom + k)];
        cell.byte = static_cast<std::uint32_t>(byte);
        cell.code = Decode(mText, byte, valid);
    }
    // Signed, because an edit may shorten the text: replacing 3 bytes by 1 moves every later
    // offset by -2.
    const auto shift = static_cast<std::int64_t>(pInsert.size()) - static_cast<std::int64_t>(b - a);
    for (std::size_t i = static_cast<std::size_t>(pFrom + count); i < mCells.size(); ++i)
        mCells[i].byte = static_cast<std::uint32_t>(static_cast<std::int64_t>(mCells[i].byte) + shift);
    // One cell beyond the inserted ones is measured too, since it now follows a different code
    // point. The sum then takes back the same span, without cell 0, whose after width is never
    // part of it.
    MeasureCells(pFrom, pFrom + count + 1);
    for (int i = std::max(pFrom, 1); i < std::min(pFrom + count + 1, Length()); ++i) mAfterSum += mCells[static_cast<std::size_t>(i)].after;
    return count;
}

// Needed wherever mText was set without Splice. Before a measuring font is known the cells get no
// widths; EnsureMeasured supplies them later.
void InputField::RebuildCells() {
    mCells.clear();
    bool valid = true;
    for (std::size_t i = 0; i < mText.size();) {
        Cell cell;
        cell.byte = static_cast<std::uint32_t>(i);
        cell.code = Decode(mText, i, valid);
        mCells.push_back(cell);
    }
    MeasureCells(0, Length());
    mAfterSum = 0;
    for (int i = 1; i < Length(); ++i) mAfterSum += mCells[static_cast<std::size_t>(i)].after;
}

int InputField::MeasuredWidth(char32_t pBefore, char32_t pCode, std::string_view pBytes) {
    // Each code point takes 21 bits, which hold up to 0x1FFFFF. Real ones end at 0x10FFFF, so
    // kAlone can't be mistaken for a neighbour.
    const std::uint64_t key = (static_cast<std::uint64_t>(pBefore) << 21) | pCode;
    if (auto it = mWidths.find(key); it != mWidths.end()) return it->second;
    // Callers pass at most two code points, 8 bytes in UTF-8, so they fit with the closing zero.
    char text[16] = {};
    const std::size_t n = std::min(pBytes.size(), sizeof text - 1);
    std::copy_n(pBytes.data(), n, text);
    const int width = mMeasureFont->Width(mMeasureSize, static_cast<FontStyle>(mMeasureStyle), text);
    mWidths.emplace(key, width);
    return width;
}

// Works from left to right because each cell needs the alone width of the one before it; the cell
// just before pFrom must have been measured already.
void InputField::MeasureCells(int pFrom, int pTo) {
    if (!mMeasureFont) return;
    pFrom = std::max(pFrom, 0);
    pTo = std::min(pTo, Length());
    for (int i = pFrom; i < pTo; ++i) {
        Cell& cell = mCells[static_cast<std::size_t>(i)];
        const std::string_view bytes = Slice(i, i + 1);
        cell.alone = MeasuredWidth(kAlone, cell.code, bytes);
        if (i == 0) {
            cell.after = 0;
            continue;
        }
        const Cell& before = mCells[static_cast<std::size_t>(i - 1)];
        const std::string_view pair = Slice(i - 1, i + 1);
        // The pair's width less the first one's, so kerning is included: with 10 for the first
        // alone and 18 for the pair, the second adds 8, even if it is 10 wide by itself.
        cell.after = MeasuredWidth(before.code, cell.code, pair) - before.alone;
    }
}

// A new font, size or style on the text is noticed only here, at the next UpdateLabel. The cached
// widths belong to one such setting, so they go and every cell is measured again.
void InputField::EnsureMeasured(Text& pText) {
    const std::shared_ptr<Font>& font = FontOf(pText);
    const int style = static_cast<int>(pText.fontStyle);
    if (mMeasureFont == font && mMeasureSize == pText.fontSize && mMeasureStyle == style) return;
    mMeasureFont = font;
    mMeasureSize = pText.fontSize;
    mMeasureStyle = style;
    mWidths.clear();
    MeasureCells(0, Length());
    mAfterSum = 0;
    for (int i = 1; i < Length(); ++i) mAfterSum += mCells[static_cast<std::size_t>(i)].after;
}

void InputField::SetCaretPosition(int pPosition) { SetSelection(pPosition, pPosition); }

// pAnchor is the fixed end and pFocus the moving one, where the caret is; either may be the
// larger. Both are clamped, so callers may pass one step beyond the text.
void InputField::SetSelection(int pAnchor, int pFocus) {
    const int length = Length();
    mAnchor = std::clamp(pAnchor, 0, length);
    mFocus = std::clamp(pFocus, 0, length);
    RestartBlink();
    UpdateLabel();
}

void InputField::MoveTextStart(bool pShift) { SetSelection(pShift ? mAnchor : 0, 0); }

void InputField::MoveTextEnd(bool pShift) {
    const int length = Length();
    SetSelection(pShift ? mAnchor : length, length);
}

// With a rate of 2 the period is 0.5 seconds and the caret shows for the first 0.25. RestartBlink
// begins a new period, so a caret that just moved is visible at once.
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
    // The earlier field ends first: its deactivation clears sFocused and turns text input off, and
    // the lines below then set both for this field.
    if (sFocused && sFocused != this) sFocused->DeactivateInputField();
    sFocused = this;
    mFocused = true;
    Input::SetTextInputActive(true);
    // Has to come after mFocused is set, as placing a new caret goes through LateUpdate, which
    // does nothing for an unfocused field.
    EnsureCaret();
    RestartBlink();
    UpdateLabel();
}

// A second call returns at once, so onEndEdit fires once per edit even when a submit is followed
// by OnDisable. The listener runs last and finds the field already unfocused.
void InputField::DeactivateInputField() {
    if (!mFocused) return;
    mFocused = false;
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
    mAnchor = mFocus;
    // The caret is kept, disabled, for EnsureCaret to turn on again.
    if (InputFieldCaret* c = mCaret.Get()) c->SetEnabled(false);
    UpdateLabel();
    onEndEdit.Invoke(mText);
}

// Returns the part of the typed or pasted text that may replace the selection, and changes nothing
// itself.
std::string InputField::Filter(const std::string& pTyped) const {
    // What the text will be once the selection is gone, to judge signs, points and the limit.
    const int from = std::min(mAnchor, mFocus), to = std::max(mAnchor, mFocus);
    // With limit 5, "12345" and two characters selected, the count starts at 3 and two new ones
    // fit.
    int count = Length() - (to - from);
    TextShape rest;
    rest.empty = count == 0;
    // If the selection starts at 0, the first character left is the one after it: with the '-' of
    // "-5" selected that is '5', so a new '-' is allowed.
    if (!rest.empty) rest.first = mCells[static_cast<std::size_t>(from > 0 ? 0 : to)].code;
    if (contentType == ContentType::DecimalNumber) {
        const std::string_view text(mText);
        const std::size_t a = ByteAt(from), b = ByteAt(to);
        // Looks on both sides of the selection only, so a selected point can be replaced by
        // another.
        rest.hasPoint = text.substr(0, a).find('.') != std::string_view::npos || text.substr(b).find('.') != std::string_view::npos;
    }
    int at = from;
    std::string kept;
    bool valid = true;
    for (std::size_t i = 0; i < pTyped.size();) {
        const std::size_t begin = i;
        const char32_t c = Decode(pTyped, i, valid);
        if (!valid) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(c, at, rest)) continue;
        // The shape follows each accepted character, so a paste is checked against itself too:
        // "1.2.3" into an empty DecimalNumber field keeps "1.23".
        if (at == 0) rest.first = c;
        rest.empty = false;
        rest.hasPoint = rest.hasPoint || c == '.';
        kept.append(pTyped, begin, i - begin);
        ++count;
        ++at;
    }
    return kept;
}

// Returns false when there is nothing to remove or insert. An empty pInsert deletes the selection.
// After true the caller still has to call Changed to refresh the label.
bool InputField::ReplaceSelection(const std::string& pInsert) {
    const int from = std::min(mAnchor, mFocus), to = std::max(mAnchor, mFocus);
    if (from == to && pInsert.empty()) return false;
    mAnchor = mFocus = from + Splice(from, to, pInsert);
    return true;
}

// The label is brought up to date before listeners run, so they see the new state.
void InputField::Changed(bool pNotify) {
    RestartBlink();
    UpdateLabel();
    if (pNotify) onValueChanged.Invoke(mText);
}

void InputField::Process(const TextInput& e) {
    const int length = Length();
    const bool shift = Shift();
    switch (e.key) {
        case KeyCode::None:
            if (ReplaceSelection(Filter(e.text))) Changed(true);
            return;
        case KeyCode::Backspace:
            // Selects the character before the caret so that the replace removes it; at the start
            // nothing gets selected and the text stays. Delete does the same to the right.
            if (!hasSelection() && mFocus > 0) mAnchor = mFocus - 1;
            if (ReplaceSelection({})) Changed(true);
            return;
        case KeyCode::Delete:
            if (!hasSelection() && mFocus < length) mAnchor = mFocus + 1;
            if (ReplaceSelection({})) Changed(true);
            return;
        case KeyCode::LeftArrow:
            // With shift only the focus moves. Without it a selection collapses to the edge on the
            // arrow's side: from 2 to 5, left goes to 2 and right to 5.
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
            // Pasted text passes the same filter as typed text.
            if (Control() && ReplaceSelection(Filter(Input::clipboardText()))) Changed(true);
            return;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // onSubmit comes first, then onEndEdit from the deactivation. Escape raises only
            // onEndEdit and keeps the text as edited.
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
            // OnPointerDown marks its frame in mPressFrame, so pointer events must be handed out
            // before Update, or a press on the field itself would end its edit.
            DeactivateInputField();
            return;
        }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const auto& events = Input::textEvents();
    // The focus is checked before each event, since Return, Escape or a listener may end the edit;
    // the events left over are then not applied.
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
    // EnsureCaret puts the caret under the text's parent, so equal anchors, pivot, size and
    // position give the same rectangle.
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
    // Taking the text's index moves the text one place up, so the caret object comes just before
    // it.
    go->transform()->SetSiblingIndex(t->transform()->GetSiblingIndex());
    auto caret = go->AddComponent<InputFieldCaret>();
    caret->field = this;
    caret->raycastTarget = false;
    mCaret = Handle<InputFieldCaret>(caret);
    // Places the new caret now instead of at the next LateUpdate.
    LateUpdate();
}

void InputField::UpdateLabel() {
    Text* t = textComponent();
    // Done before the check for a text component, so the placeholder follows the text even without
    // one.
    if (Graphic* p = placeholder()) p->SetEnabled(mText.empty());
    if (!t) return;
    EnsureMeasured(*t);
    const int length = Length();
    RectTransform* rt = t->rectTransform();
    const float room = rt ? rt->rect().width : 0;
    const auto fits = [room](std::int64_t pWidth) { return static_cast<float>(pWidth) <= room; };
    // A rectangle without width can't be scrolled in, so the whole text is shown there as well.
    if (room <= 0 || fits(CellWidth(0, length))) {
        mDrawStart = 0;
        mDrawEnd = length;
    } else {
        // Scroll sideways just enough to keep the caret in view, filling the field. Each step
        // adds or takes one cell, so this costs what is in view, not the whole text.
        const auto& cells = mCells;
        // The old first cell changes from standing alone to following a neighbour: with alone
        // widths of 10 and an after width of 8, a window of one cell grows from 10 to 10 - 10 + 10
        // + 8 = 18.
        auto widenLeft = [&](int pStart, int pEnd, std::int64_t pWidth) { // the width of [pStart - 1, pEnd)
            const auto s = static_cast<std::size_t>(pStart);
            return pStart == pEnd ? std::int64_t{cells[s - 1].alone} : pWidth - cells[s].alone + cells[s - 1].alone + cells[s].after;
        };
        auto widenRight = [&](int pStart, int pEnd, std::int64_t pWidth) { // the width of [pStart, pEnd + 1)
            return pStart == pEnd ? std::int64_t{cells[static_cast<std::size_t>(pStart)].alone}
                                  : pWidth + cells[static_cast<std::size_t>(pEnd)].after;
        };
        // Keeping the old start avoids needless scrolling. With ten cells of 10 and room for 50, a
        // caret at 8 coming from start 0 gives [3, 8); moving it to 5 keeps start 3 and fills up
        // to 8 again.
        const int keptStart = std::min(std::clamp(mDrawStart, 0, length), mFocus);
        int start = mFocus;
        std::int64_t width = 0; // of [start, mFocus)
        while (start > keptStart) {
            const std::int64_t wider = widenLeft(start, mFocus, width);
            if (!fits(wider)) break;
            width = wider;
            --start;
        }
        int end = mFocus;
        while (end < length) {
            const std::int64_t wider = widenRight(start, end, width);
            if (!fits(wider)) break;
            width = wider;
            ++end;
        }
        // Uses room left over at the end of the text: after deleting down to seven such cells with
        // start 3 and the caret at 7, four fill 40, so the start moves to 2.
        while (start > 0) {
            const std::int64_t wider = widenLeft(start, end, width);
            if (!fits(wider)) break;
            width = wider;
            --start;
        }
        mDrawStart = start;
        mDrawEnd = end;
    }
    ShowWindow(*t);
    // The cells add widths up glyph by glyph; the label lays its words out as a whole. Where the
    // two differ by a pixel, the label's own width decides, so what shows always fits.
    while (room > 0 && mDrawEnd - mDrawStart > 1 && t->preferredWidth() > room) {
        // Cuts on the right until the caret is at the edge, then on the left, so the caret stays
        // within the window. At least one cell remains, which ends the loop.
        if (mDrawEnd > mFocus) --mDrawEnd;
        else ++mDrawStart;
        ShowWindow(*t);
    }
}

// The label holds only the visible window; the full text is in mText.
void InputField::ShowWindow(Text& pText) {
    const std::string_view shown = Slice(mDrawStart, mDrawEnd);
    if (pText.text != shown) pText.text.assign(shown);
}

float InputField::PrefixWidth(int pFrom, int pTo) const { return static_cast<float>(CellWidth(pFrom, pTo)); }

// Left edge of the drawn text in the rectangle's own space. With x -100, width 200 and a centred
// text of 60, it is -100 + 140 * 0.5 = -30. The caret and pointer hits both start from it, so they
// agree.
float InputField::TextStartX() const {
    Text* t = textComponent();
    RectTransform* rt = t ? t->rectTransform() : nullptr;
    if (!rt) return 0;
    const Rect r = rt->rect();
    const float w = PrefixWidth(mDrawStart, mDrawEnd);
    return std::round(r.x + (r.width - w) * AnchorX(t->alignment));
}

// pY is the bottom of the line: with y -15, height 30 and a line of 20 in the middle, -15 + 10 *
// 0.5 = -10. Both values are 0 without a text rectangle.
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
    // Screen x and y are taken as world coordinates, at the rectangle's depth.
    const Vector3 local = rt->InverseTransformPoint({pScreen.x, pScreen.y, rt->position().z});
    const float x = local.x - TextStartX();
    // Finds the nearest boundary between shown characters. With cells of 10, x 14 gives index 1
    // and x 16 gives 2; an exact tie keeps the earlier one, and points outside give the window's
    // first or last index.
    int best = mDrawStart;
    float bestDistance = std::abs(x);
    int width = 0; // of [mDrawStart, i)
    for (int i = mDrawStart + 1; i <= mDrawEnd && i <= Length(); ++i) {
        const Cell& added = mCells[static_cast<std::size_t>(i - 1)];
        width += i == mDrawStart + 1 ? added.alone : added.after;
        const float d = std::abs(x - static_cast<float>(width));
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
        // A selection may reach beyond the shown window; clamping ends its rectangle at the
        // window's edge.
        const int i = std::clamp(pIndex, field->mDrawStart, field->mDrawEnd);
        return x0 + field->PrefixWidth(field->mDrawStart, i);
    };
    if (field->hasSelection()) {
        const float a = xAt(std::min(field->mAnchor, field->mFocus)), b = xAt(std::max(field->mAnchor, field->mFocus));
        if (b > a) pVh.AddRect({a, y, b - a, height}, Color32(field->selectionColor));
    } else if (field->caretVisible()) {
        const float w = static_cast<float>(std::max(1, field->caretWidth));
        // Centred on the boundary: a caret 2 wide at x 30 starts at 29.
        pVh.AddRect({std::round(xAt(field->mFocus) - w * 0.5f), y, w, height}, Color32(field->caretColor));
    }
}

void InputField::OnPointerDown(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Tells this frame's Update that the press belongs to this field.
    mPressFrame = Time::frameCount();
    ActivateInputField();
    // On a field already being edited the activation does nothing, and the press just moves the
    // caret.
    if (mFocused) SetCaretPosition(IndexAtScreenPoint(pData.position));
}

void InputField::OnPointerUp(PointerEventData& /*pData*/) {}

void InputField::OnBeginDrag(PointerEventData& pData) { OnDrag(pData); }

void InputField::OnDrag(PointerEventData& pData) {
    if (!mFocused || pData.button != PointerEventData::InputButton::Left) return;
    // The anchor stays where the press put it, so dragging left simply puts the focus below it.
    SetSelection(mAnchor, IndexAtScreenPoint(pData.position));
}

void InputField::OnEndDrag(PointerEventData& /*pData*/) {}

void InputField::OnDisable() { DeactivateInputField(); }

// The caret lives under the text's parent and may outlast this field, so its pointer back is
// cleared. No listener is called here.
void InputField::OnDestroy() {
    if (InputFieldCaret* c = mCaret.Get()) c->field = nullptr;
    if (sFocused == this) {
        sFocused = nullptr;
        Input::SetTextInputActive(false);
    }
}

namespace {
// The names a template may use for contentType; a new type needs an entry here to be readable from
// one.
constexpr EnumName kContentTypes[] = {{"Standard", static_cast<int>(InputField::ContentType::Standard)},
                                      {"IntegerNumber", static_cast<int>(InputField::ContentType::IntegerNumber)},
                                      {"DecimalNumber", static_cast<int>(InputField::ContentType::DecimalNumber)},
                                      {"Alphanumeric", static_cast<int>(InputField::ContentType::Alphanumeric)}};
} // namespace

const ComponentFields& InputField::Fields() {
    // The text goes through the filter of the limit and content type just read.
    static constexpr auto kFinish = [](Component& pObject, const ComponentFields::Json& pTemplate) {
        auto& field = static_cast<InputField&>(pObject);
        // Accepts tests the limit with "> 0", so 0 means none; a negative value is refused here
        // with the field's name.
        if (field.characterLimit < 0) throw FieldError("characterLimit", "expected 0 (no limit) or more");
        // SetTextWithoutNotify returns early when the filter changes nothing, leaving the cells
        // unbuilt, so the rebuild below is needed in either case.
        if (pTemplate.contains("text")) field.SetTextWithoutNotify(std::string(field.mText));
        field.RebuildCells(); // the text was set as a member: its cells follow it here
    };
    // The cells are not among the listed fields, so a clone builds its own from the text it was
    // given.
    static constexpr auto kAfterClone = [](Component& pClone) { static_cast<InputField&>(pClone).RebuildCells(); };
    // The first two entries fill in paths, not components; Resolve looks them up later, when the
    // object's children can be searched.
    static const ComponentFields sFields = ComponentFields::Of<InputField>("InputField", &Selectable::Fields(),
                                                                           {
                                                                               {"textComponent", &InputField::textComponentPath},
                                                                               {"placeholder", &InputField::placeholderPath},
                                                                               {"characterLimit", &InputField::characterLimit},
                                                                               {"contentType", &InputField::contentType, kContentTypes},
                                                                               {"caretBlinkRate", &InputField::caretBlinkRate},
                                                                               {"caretWidth", &InputField::caretWidth},
                                                                               {"caretColor", &InputField::caretColor},
                                                                               {"selectionColor", &InputField::selectionColor},
                                                                               {"text", &InputField::mText},
                                                                           },
                                                                           kFinish, kAfterClone);
    return sFields;
}

} // namespace Eng
