#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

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
// is UTF-8 and an edit never splits a code point. The caret blinks on unscaled time.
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

    int characterLimit = 0;  // code points; 0: no limit
    ContentType contentType = ContentType::Standard;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps the caret on
    int caretWidth = 2;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    std::string textComponentPath = "Text";         // below this object; found at Start
    std::string placeholderPath = "Placeholder";    // optional

    UIEvent<const std::string&> onValueChanged;  // after each edit that changed the text
    UIEvent<const std::string&> onEndEdit;       // when the field loses focus, for whatever reason
    UIEvent<const std::string&> onSubmit;        // Return / Enter, before onEndEdit

    const std::string& text() const { return mText; }
    // Keeps only what the content type accepts, cut to the limit; onValueChanged when it changed.
    void SetText(const std::string& pText);
    void SetTextWithoutNotify(const std::string& pText);

    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focused();

    int caretPosition() const { return mFocus; }
    void SetCaretPosition(int pPosition);  // also collapses the selection there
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
    bool Accepts(char32_t pChar, int pAt, const std::string& pText) const;
    void Changed(bool pNotify);
    void UpdateLabel();
    void EnsureCaret();
    void RestartBlink();
    // Caret geometry in the text rectangle's local space.
    float PrefixWidth(int pFrom, int pTo) const;
    float TextStartX() const;
    void LineBox(float& pY, float& pHeight) const;

    std::string mText;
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
