#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

class Font;
class Graphic;
class Text;
class InputFieldCaret;
struct TextInput;

// A one-line text entry. A press on it focuses it (one field at a time) and starts the platform's
// text input (Input::SetTextInputActive); the caret goes where the press was, a drag selects. While
// focused it takes this frame's typed text and keys (Input::textEvents): Backspace, Delete, Left,
// Right, Home, End (Shift extends the selection), Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V copy,
// cut and paste (Input's clipboard; a paste is filtered as typing is), Return or keypad Enter submits
// and ends the edit, Escape ends the edit keeping the text; a press anywhere else ends it too.
//
// The value is shown by the child Text (textComponentPath), the placeholder graphic
// (placeholderPath) only while the value is empty. Text longer than the field scrolls sideways to
// keep the caret in view. Positions (caret, selection) count code points, never bytes: the text
// is UTF-8 and an edit never splits a code point. The caret blinks on unscaled time. Each code
// point's place and width are kept through edits, so an edit measures only what it touches,
// however long the value.
class InputField : public Selectable,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // What typed characters are accepted. Integer: digits and a leading '-'; Decimal: that and
    // one '.'; Alphanumeric: ASCII letters and digits; Standard: everything but control characters.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    ~InputField() override;
    const char* TypeName() const override { return "InputField"; }

    int characterLimit = 0; // code points; 0: no limit
    ContentType contentType = ContentType::Standard;
    float caretBlinkRate = 0.85f; // blinks per second; 0 keeps the caret on
    int caretWidth = 2;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    std::string textComponentPath = "Text";      // below this object; found at Start
    std::string placeholderPath = "Placeholder"; // optional

    UIEvent<const std::string&> onValueChanged; // after each edit that changed the text
    UIEvent<const std::string&> onEndEdit;      // when the field loses focus, for whatever reason
    UIEvent<const std::string&> onSubmit;       // Return / Enter, before onEndEdit

    const std::string& text() const { return mText; }
    // Keeps only what the content type accepts, cut to the limit; onValueChanged when it changed.
    void SetText(const std::string& pText);
    void SetTextWithoutNotify(const std::string& pText);

    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focused();

    int caretPosition() const { return mFocus; }
    void SetCaretPosition(int pPosition); // also collapses the selection there
    int selectionAnchorPosition() const { return mAnchor; }
    int selectionFocusPosition() const { return mFocus; }
    void SetSelection(int pAnchor, int pFocus);
    bool hasSelection() const { return mAnchor != mFocus; }
    std::string selectedText() const;
    void MoveTextStart(bool pShift);
    void MoveTextEnd(bool pShift);
    // Whether the blinking caret shows at this moment (focused, no selection, blink phase on).
    bool caretVisible() const;

    Text* textComponent() const;
    void SetTextComponent(Text* pText);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* pPlaceholder);
    // The code point index nearest to a screen point (where a press puts the caret).
    int IndexAtScreenPoint(Vector2 pScreen) const;

    void OnPointerDown(PointerEventData& pData) override;
    void OnPointerUp(PointerEventData& pData) override;
    void OnBeginDrag(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void OnEndDrag(PointerEventData& pData) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    friend class InputFieldCaret;
    void Resolve();
    void Process(const TextInput& pEvent);
    // Replaces the selection with pInsert (already filtered); false when nothing changed.
    bool ReplaceSelection(const std::string& pInsert);
    std::string Filter(const std::string& pTyped) const;
    // What the content types judge a character by: the text's first code point and whether it
    // has a decimal point.
    struct TextShape {
        bool empty = true;
        char32_t first = 0;
        bool hasPoint = false;
    };
    bool Accepts(char32_t pChar, int pAt, const TextShape& pText) const;
    void Changed(bool pNotify);
    void UpdateLabel();
    void EnsureCaret();
    void RestartBlink();
    // Caret geometry in the text rectangle's local space.
    float PrefixWidth(int pFrom, int pTo) const;

    // One code point of mText: where its bytes start, its width alone and what it adds after the
    // code point before it (the pair's width less that one's own), in the label's font.
    struct Cell {
        std::uint32_t byte = 0;
        char32_t code = 0;
        int alone = 0;
        int after = 0;
    };
    int Length() const { return static_cast<int>(mCells.size()); }
    std::size_t ByteAt(int pIndex) const;
    std::string_view Slice(int pFrom, int pTo) const;
    // The width of code points [pFrom, pTo) as the cells add up.
    int CellWidth(int pFrom, int pTo) const;
    // Replaces code points [pFrom, pTo) by pInsert (valid UTF-8); returns its code point count.
    int Splice(int pFrom, int pTo, std::string_view pInsert);
    void RebuildCells();
    // Measures cells [pFrom, pTo) again (when the label's font is known).
    void MeasureCells(int pFrom, int pTo);
    int MeasuredWidth(char32_t pBefore, char32_t pCode, std::string_view pBytes);
    // Measures every cell again when the label's font, size or style changed.
    void EnsureMeasured(Text& pText);
    void ShowWindow(Text& pText);
    float TextStartX() const;
    void LineBox(float& pY, float& pHeight) const;

    std::string mText;
    std::vector<Cell> mCells;           // one per code point of mText
    std::int64_t mAfterSum = 0;         // the cells' "after" widths, the first cell's left out
    std::shared_ptr<Font> mMeasureFont; // what the cells' widths are measured in; null: not measured
    int mMeasureSize = 0;
    int mMeasureStyle = 0;
    std::unordered_map<std::uint64_t, int> mWidths; // widths of code points and pairs in that font
    int mAnchor = 0, mFocus = 0;
    int mDrawStart = 0, mDrawEnd = 0;
    bool mFocused = false;
    bool mResolved = false;
    std::int64_t mPressFrame = -1;
    float mBlinkStart = 0;
    Handle<Text> mTextComponent;
    Handle<Graphic> mPlaceholder;
    Handle<InputFieldCaret> mCaret;
};

} // namespace Eng
