/*
 * Exercises a text field the way a user does, by injecting taps, text and key presses, and
 * compares its value, caret, selection, label and notifications. A test describes its typing as a
 * list of steps, which the fixture's Run feeds in one at a time, with frames between so the field
 * can react. The field listens only while focused, so most tests call Focus first. Positions count
 * code points, and the label may show just the part of the value around the caret.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/loop/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;
using Strings = std::vector<std::string>;

// One step of typing: text, or a key press (with Shift or Ctrl held when asked).
struct Step {
    // Left empty for a key press. Injected keys bring no text with them, so a letter to be typed
    // has to come through here.
    std::string text;
    KeyCode key = KeyCode::None;
    KeyCode modifier = KeyCode::None;
};
Step T(std::string pText) { return {std::move(pText)}; }
Step K(KeyCode pKey, KeyCode pModifier = KeyCode::None) { return {{}, pKey, pModifier}; }

// Holds one field at (100, 600), 400 x 60, and records what its three events report. Listeners
// write into the vectors, so these have to outlive the host; members are destroyed in reverse
// order of declaration.
class InputFieldTest : public ::testing::Test {
protected:
    // Before the host: a field still focused when the host shuts down ends its edit then.
    Strings changed, ended, submitted;
    LorqTest::EngineHost host;
    UiTestScene ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;

    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        field = Build("Name", 100, 600, 400, 60);
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
        host.Frame(); // the field finds its texts at its start
        label = field->textComponent();
        // The cast holds because Build puts a Text on the placeholder object.
        placeholder = static_cast<Text*>(field->placeholder());
    }

    // Makes a field with the two child texts it looks for. The new field has not started when this
    // returns, so the caller has to run a frame before asking for its text component.
    InputField* Build(const std::string& pName, float pX, float pY, float pW, float pH) {
        Image* back = UiTestScene::PlaceImage(pName, ui.root, pX, pY, pW, pH);
        auto* in = back->gameObject()->AddComponent<InputField>().get();
        auto stretch = [&](const char* pChild) {
            // Leaves 10 units free on the left and right. In a 400-wide field at x = 100 the label
            // runs from 110 to 490, the numbers the press and scroll tests work with.
            Text* t = UiTestScene::Place(pChild, back->transform(), 10, 0, pW - 20, pH)->gameObject()->AddComponent<Text>().get();
            t->fontSize = 28;
            t->alignment = TextAnchor::MiddleLeft;
            t->color = Color::black();
            // Presses have to reach the field's own image instead of stopping at the text above
            // it.
            t->raycastTarget = false;
            return t;
        };
        stretch("Text");
        stretch("Placeholder")->text = "Your name";
        return in;
    }

    void Focus() {
        host.Tap(300, 630);
        // An ASSERT in a helper returns only from the helper; the calling test goes on, so its
        // later failures may stem from this one.
        ASSERT_TRUE(field->isFocused());
    }
    // Feeds each step in and runs a frame for it. The modifier goes down before the key and comes
    // up only after that frame, so the field sees both together. The release gets a frame of its
    // own, so it cannot leak into the next step: Ctrl+A takes two frames, a plain key one.
    void Run(const std::vector<Step>& pSteps) {
        for (const Step& s : pSteps) {
            if (s.modifier != KeyCode::None) Input::InjectKeyDown(s.modifier);
            if (!s.text.empty()) Input::InjectText(s.text);
            if (s.key != KeyCode::None) {
                Input::InjectKeyDown(s.key);
                Input::InjectKeyUp(s.key);
            }
            host.Frame();
            if (s.modifier != KeyCode::None) {
                Input::InjectKeyUp(s.modifier);
                host.Frame();
            }
        }
    }
};

TEST_F(InputFieldTest, APressFocusesAndTypedTextShowsInTheLabelInPlaceOfThePlaceholder) {
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_TRUE(placeholder->enabled());
    Run({T("héllo")});
    EXPECT_EQ(field->text(), "") << "unfocused, typing goes nowhere";

    Focus();
    EXPECT_TRUE(Input::textInputActive()) << "the platform's text input starts with the focus";
    Run({T("Li"), T(" Wei")});
    EXPECT_EQ(field->text(), "Li Wei");
    EXPECT_EQ(label->text, "Li Wei");
    EXPECT_FALSE(placeholder->enabled());
    // Each step of typing reports once with the whole new value, not once per character.
    EXPECT_EQ(changed, (Strings{"Li", "Li Wei"}));
    EXPECT_EQ(field->caretPosition(), 6);

    // Select all, then delete the selection: a single Backspace empties the field.
    Run({K(KeyCode::A, KeyCode::LeftControl), K(KeyCode::Backspace)});
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled()) << "the placeholder comes back with an empty value";
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterWhatIsTyped) {
    using CT = InputField::ContentType;
    // A limit of 0 sets no limit. Each case starts from an empty field, and its steps share one
    // edit, so a later step meets what an earlier one left.
    struct Case {
        const char* name;
        CT type;
        int limit;
        std::vector<Step> steps;
        std::string expected;
    } cases[] = {
        {"integer keeps digits and one leading sign", CT::IntegerNumber, 0, {T("-12a-3"), K(KeyCode::Home), T("-")}, "-123"},
        {"nothing goes before the sign", CT::IntegerNumber, 0, {T("-5"), K(KeyCode::Home), T("7")}, "-5"},
        {"a sign only at the start", CT::IntegerNumber, 0, {T("5"), K(KeyCode::Home), T("-")}, "-5"},
        {"decimal keeps one point", CT::DecimalNumber, 0, {T("-1.2.3x"), T(".")}, "-1.23"},
        {"alphanumeric keeps ASCII letters and digits", CT::Alphanumeric, 0, {T("ab c!9é_Z")}, "abc9Z"},
        {"standard drops control characters", CT::Standard, 0, {T("a\tb\nc\x7f")}, "abc"},
        {"the limit counts code points", CT::Standard, 3, {T("ééé"), T("é")}, "ééé"},
        {"the limit cuts a long paste", CT::Standard, 5, {T("abcdefg")}, "abcde"},
        {"typing over a selection at the limit", CT::Standard, 3, {T("abc"), K(KeyCode::LeftArrow, KeyCode::LeftShift), T("XY")}, "abX"},
        {"broken UTF-8 is dropped", CT::Standard, 0, {T("a\xC3"), T("\xE2\x82"), T("b\xFF")}, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit is ended before the value, type and limit change, so that each case focuses
        // afresh under its own rules.
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        Run(c.steps);
        // Traced for "-12a-3": the first sign is kept, the letter and the second sign are dropped,
        // and the sign typed after Home is refused because one is there already, leaving "-123".
        // In the selection case "XY" replaces the selected "c", which frees one place, so only the
        // X fits.
        EXPECT_EQ(field->text(), c.expected);
    }
    // Text set by code obeys the same rules.
    field->contentType = CT::IntegerNumber;
    field->characterLimit = 4;
    // The letter goes, and so does the sign, which is not at the start; of the remaining 123456
    // the limit keeps four digits.
    field->SetText("1x2-3456");
    EXPECT_EQ(field->text(), "1234");
}

TEST_F(InputFieldTest, KeysMoveTheCaretSelectAndEditAroundIt) {
    Focus();
    // The cases form one running edit: each starts from the text, caret and anchor the one before
    // left, so they cannot be reordered. Caret equal to anchor means nothing is selected. With
    // Shift only the caret moves: from 3, two steps left give caret 1 and anchor 3.
    struct Case {
        std::vector<Step> steps;
        std::string text;
        int caret;
        int anchor;
    } cases[] = {
        {{T("abcd")}, "abcd", 4, 4},
        {{K(KeyCode::LeftArrow), K(KeyCode::LeftArrow), T("X")}, "abXcd", 3, 3},
        {{K(KeyCode::Home), K(KeyCode::LeftArrow)}, "abXcd", 0, 0},
        {{K(KeyCode::Delete)}, "bXcd", 0, 0},
        {{K(KeyCode::End), K(KeyCode::RightArrow), K(KeyCode::Backspace)}, "bXc", 3, 3},
        {{K(KeyCode::LeftArrow, KeyCode::LeftShift), K(KeyCode::LeftArrow, KeyCode::RightShift)}, "bXc", 1, 3},
        {{K(KeyCode::RightArrow)}, "bXc", 3, 3}, // a plain arrow collapses the selection to its end
        {{K(KeyCode::Home, KeyCode::LeftShift), T("z")}, "z", 1, 1},
        {{T("yx"), K(KeyCode::Home), K(KeyCode::End, KeyCode::LeftShift), K(KeyCode::Delete)}, "", 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Since the state carries over, the first failing step is the one to look at; later ones
        // may fail because of it.
        SCOPED_TRACE("step " + std::to_string(i));
        Run(cases[i].steps);
        EXPECT_EQ(field->text(), cases[i].text);
        EXPECT_EQ(field->caretPosition(), cases[i].caret);
        EXPECT_EQ(field->selectionAnchorPosition(), cases[i].anchor);
    }
    field->SetText("hello");
    field->SetCaretPosition(1);
    field->MoveTextEnd(false);
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_FALSE(field->hasSelection());
    // Moving with the selection kept leaves the anchor at 5 while the caret goes to 0, so the
    // whole word is selected.
    field->MoveTextStart(true);
    EXPECT_EQ(field->selectedText(), "hello");
}

TEST_F(InputFieldTest, CopyCutAndPasteGoThroughTheClipboardAndPastesAreFiltered) {
    Focus();
    const KeyCode ctrl = KeyCode::LeftControl;
    // Three steps left with Shift select the last three characters, and copying leaves the text
    // alone.
    Run({T("price 120"), K(KeyCode::LeftArrow, KeyCode::LeftShift), K(KeyCode::LeftArrow, KeyCode::LeftShift),
         K(KeyCode::LeftArrow, KeyCode::LeftShift), K(KeyCode::C, ctrl)});
    EXPECT_EQ(Input::clipboardText(), "120");
    EXPECT_EQ(field->text(), "price 120");
    // Home drops the selection first, so the paste is inserted at the start and replaces nothing.
    Run({K(KeyCode::Home), K(KeyCode::V, ctrl)});
    EXPECT_EQ(field->text(), "120price 120");
    Run({K(KeyCode::A, ctrl), K(KeyCode::X, ctrl)});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Input::clipboardText(), "120price 120");
    Run({K(KeyCode::C), K(KeyCode::V)});
    EXPECT_EQ(field->text(), "") << "without Ctrl the letters are only keys";

    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    Run({K(KeyCode::V, ctrl)});
    // The clipboard holds "120price 120". Filtering leaves 120120 and the limit then cuts it to
    // 1201. Cutting before filtering would have left only 120.
    EXPECT_EQ(field->text(), "1201") << "a paste is filtered and cut as typing is";
}

TEST_F(InputFieldTest, EditingNeverSplitsACodePoint) {
    Focus();
    Run({T("aé€😀")});
    // The four characters take 1, 2, 3 and 4 bytes, so a caret counted in bytes would stand at 10.
    EXPECT_EQ(field->caretPosition(), 4) << "positions count code points";
    Run({K(KeyCode::Backspace)});
    EXPECT_EQ(field->text(), "aé€");
    // The caret moves to before the last character, so Backspace removes the two-byte one in front
    // of it; Delete then removes the three-byte one behind it.
    Run({K(KeyCode::LeftArrow), K(KeyCode::Backspace)});
    EXPECT_EQ(field->text(), "a€");
    Run({K(KeyCode::Delete)});
    EXPECT_EQ(field->text(), "a");
    Run({K(KeyCode::Home), T("中文")});
    EXPECT_EQ(field->text(), "中文a");
    // After the insertion the caret stands at 2, between the new text and the "a", so one step
    // left with Shift selects the second character.
    Run({K(KeyCode::LeftArrow, KeyCode::LeftShift)});
    EXPECT_EQ(field->selectedText(), "文");
    EXPECT_EQ(label->text, "中文a");
}

TEST_F(InputFieldTest, ReturnSubmitsEscapeAndPressesElsewhereEndTheEditKeepingTheText) {
    // Each way of ending is a callable, so the same checks run after all four. Only the two Enter
    // keys submit; all four report one end of edit with the text kept.
    struct Case {
        const char* name;
        std::function<void()> end;
        bool submits;
    } cases[] = {
        {"Return", [&] { Run({K(KeyCode::Return)}); }, true},
        {"keypad Enter", [&] { Run({K(KeyCode::KeypadEnter)}); }, true},
        {"Escape", [&] { Run({K(KeyCode::Escape)}); }, false},
        {"a press elsewhere", [&] { host.Tap(600, 100); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events of the previous case are dropped, so exactly one entry is expected below.
        ended.clear();
        submitted.clear();
        field->SetTextWithoutNotify("");
        Focus();
        Run({T("ok")});
        c.end();
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(Input::textInputActive());
        EXPECT_EQ(field->text(), "ok");
        EXPECT_EQ(ended, Strings{"ok"});
        EXPECT_EQ(submitted, c.submits ? Strings{"ok"} : Strings{});
        Run({T("more"), K(KeyCode::Backspace)});
        EXPECT_EQ(field->text(), "ok") << "no longer listening";
    }
    // One field has the focus at a time: focusing another ends this one's edit.
    InputField* other = Build("Other", 100, 300, 400, 60);
    // The field still holds "ok" from the last case. Its edit therefore ends with that text
    // although nothing is typed this time.
    Focus();
    ended.clear();
    host.Tap(300, 330);
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, Strings{"ok"});
    // Checked through the shared focus as well, so the two fields and the global view agree.
    EXPECT_EQ(InputField::focused(), other);
    // A field that cannot be used does not take the focus.
    other->DeactivateInputField();
    // With the other field's edit ended first, nothing has the focus, and the press that follows
    // shows only whether a disabled field takes it.
    field->interactable = false;
    host.Tap(300, 630);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ThePressPlacesTheCaretADragSelectsAndTheCaretBlinksOnUnscaledTime) {
    field->SetText("abcdef");
    // x = 105 is inside the field but in the free strip before the label, so the press focuses and
    // the caret goes to the nearest end of the text.
    host.Tap(105, 630); // left of the first letter
    EXPECT_EQ(field->caretPosition(), 0);
    host.Tap(490, 630); // right of the text
    EXPECT_EQ(field->caretPosition(), 6);
    // Between letters: the nearest boundary (the label starts at x = 110).
    const float abc = static_cast<float>(Font::Default()->Width(28, FontStyle::Normal, "abc"));
    // 2 units past the boundary after "abc" is still nearer to it than to the far side of the "d",
    // so the caret goes to 3. The width is measured at 28, the size Build gives the label.
    host.Tap(110 + abc + 2, 630);
    EXPECT_EQ(field->caretPosition(), 3);

    // A drag from the start to the right end selects all.
    host.PointerDown(111, 630);
    host.Frame();
    // A stop in the middle, with a frame of its own, makes this a real drag before it reaches the
    // end.
    Input::InjectPointerMove({300, 630});
    host.Frame();
    Input::InjectPointerMove({495, 630});
    host.PointerUp(495, 630);
    host.Frame();
    EXPECT_EQ(field->selectedText(), "abcdef");
    EXPECT_FALSE(field->caretVisible()) << "a selection hides the caret";

    // Placing the caret drops the selection, without which the caret would stay hidden.
    field->SetCaretPosition(2);
    Time::SetTimeScale(0); // a paused game still blinks
    std::vector<bool> seen;
    host.AdvanceReal(0.1);
    // The samples at 0.1 and 0.4 s fall in the first 0.59 s, when the caret shows; 0.7 and 1.0 s
    // fall before 1.18 s, when it is hidden; 1.3 s is in the next blink. Starting at 0.1 keeps
    // them away from the moments of change.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(field->caretVisible());
        host.AdvanceReal(0.3);
    }
    // The time scale is global, so it is put back before the check and the next test.
    Time::SetTimeScale(1);
    // 0.85 blinks a second: on for ~0.59 s, off for ~0.59 s (sampled at about 0.1, 0.4, ... 1.3 s).
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(InputFieldTest, LongTextScrollsToKeepTheCaretInView) {
    Focus();
    const std::string longText = "the quick brown fox jumps over the lazy dog";
    Run({T(longText)});
    EXPECT_EQ(field->text(), longText);
    // The label holds only the part that fits, while the field keeps the full text.
    ASSERT_LT(label->text.size(), longText.size()) << "the field is narrower than the text";
    EXPECT_TRUE(longText.ends_with(label->text)) << "the end, where the caret is, shows";
    EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width);
    Run({K(KeyCode::Home)});
    EXPECT_TRUE(longText.starts_with(label->text)) << label->text;
    // Once a short text replaces the long one, the scroll has to return to the start, or part of
    // the word would be missing.
    Run({K(KeyCode::A, KeyCode::LeftControl), T("short")});
    EXPECT_EQ(label->text, "short");
}

// The field keeps each code point's place and width through edits; after any edits it must lay
// its label out and map presses to positions exactly as a field given the same text at once.
TEST_F(InputFieldTest, AfterEditsTheLabelAndThePressesMatchAFieldGivenTheTextAtOnce) {
    const KeyCode ctrl = KeyCode::LeftControl, shift = KeyCode::LeftShift;
    // Mixes letter pairs that fonts commonly kern, such as AV and To, with two- and three-byte
    // characters, so a width kept from before an edit would no longer fit its new neighbours.
    const std::string words = "AVAWAY To, fly: \xc3\xa9t\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 LTA ";
    // The scripts edit at the start, the end and across a selection. In the second, "VA" is cut
    // from the front and pasted at the end, and Backspace then takes the "A" again, so the value
    // ends in "V".
    const std::vector<std::vector<Step>> scripts = {
        {T(words), T(words), K(KeyCode::Home), T("Wa"), K(KeyCode::RightArrow), K(KeyCode::Delete), T("V")},
        {T(words + words + words), K(KeyCode::Home), K(KeyCode::RightArrow), K(KeyCode::RightArrow, shift), K(KeyCode::RightArrow, shift),
         K(KeyCode::X, ctrl), K(KeyCode::End), K(KeyCode::V, ctrl), K(KeyCode::Backspace)},
        {T("tail"), K(KeyCode::Home), T(words), K(KeyCode::A, ctrl), K(KeyCode::C, ctrl), K(KeyCode::End), K(KeyCode::V, ctrl),
         K(KeyCode::V, ctrl), K(KeyCode::LeftArrow), K(KeyCode::LeftArrow, shift), T("\xf0\x9f\x98\x80")},
    };
    // Same x and size as the fixture's field but 200 units lower, so a press at y = 430 here
    // matches one at 630 there.
    InputField* fresh = Build("Fresh", 100, 400, 400, 60);
    host.Frame();
    Text* freshLabel = fresh->textComponent();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        Focus();
        Run(scripts[i]);
        fresh->SetTextWithoutNotify(field->text());
        // Both fields are scrolled the same way before comparing; the two ends show different
        // parts of a text too long for the label.
        for (const bool atEnd : {false, true}) {
            SCOPED_TRACE(atEnd ? "at the end" : "at the start");
            for (InputField* f : {field, fresh}) {
                if (atEnd) f->MoveTextEnd(false);
                else f->MoveTextStart(false);
            }
            EXPECT_EQ(label->text, freshLabel->text);
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width);
            // Goes over the field's full width, including the free strips beside the label, where
            // a press must still give a position.
            for (float x = 100; x <= 500; x += 5)
                EXPECT_EQ(field->IndexAtScreenPoint({x, 630}), fresh->IndexAtScreenPoint({x, 430})) << "x " << x;
        }
    }
}

// A long value costs no more to edit than a short one; here it only has to stay right: the
// label shows the caret's end of 10,000 characters and follows the caret home.
TEST_F(InputFieldTest, ATenThousandCharacterValueScrollsWithTheCaret) {
    Focus();
    std::string value;
    // Digits in a repeating pattern of ten, all one byte long, so byte offsets and caret positions
    // are the same number.
    for (int i = 0; i < 1000; ++i) value += "0123456789";
    // Pasted instead of typed, which puts the whole value in with a single edit.
    Input::SetClipboardText(value);
    Run({K(KeyCode::V, KeyCode::LeftControl), T("!")});
    ASSERT_EQ(field->text().size(), 10001u);
    EXPECT_TRUE(label->text.ends_with("789!")) << label->text;
    EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width);
    Run({K(KeyCode::Home), T("^")});
    EXPECT_TRUE(label->text.starts_with("^0123")) << label->text;
    EXPECT_EQ(field->caretPosition(), 1);
    // The text has 10,002 characters after the "^". Backspace at 5000 removes the one before the
    // caret, which leaves 10,001 and the caret at 4999.
    field->SetCaretPosition(5000);
    Run({K(KeyCode::Backspace)});
    EXPECT_EQ(field->text().size(), 10001u);
    // The five characters from 4995 to 4999 are the four before the caret and the one after it, so
    // the label has to show both sides.
    EXPECT_NE(label->text.find(field->text().substr(4995, 5)), std::string::npos) << "the caret's neighbours show";
}

} // namespace
