// A focused InputField edited by a script of typing, editing keys and pastes (the bytes: a
// content-type byte, a limit byte, then operations). After every frame the value is UTF-8 within
// its limit, the caret and the selection lie inside it, and the label shows a piece of it that
// fits the field.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzHost.h"

namespace {

// One canvas, field and label serve every input of the process. The two raw pointers are used only
// while the canvas lives, which is until the exit handler destroys it.
std::shared_ptr<Eng::GameObject> sCanvas;
Eng::InputField* sField = nullptr;
Eng::Text* sLabel = nullptr;

// With both anchors and the pivot at the lower left, pX is the distance from the parent's left
// edge to this one's. The label at 10 with width 380 leaves 10 units free on each side of the
// 400-wide field.
Eng::RectTransform* Place(const char* pName, Eng::Transform* pParent, float pX, float pW) {
    auto go = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), pParent);
    auto* rt = static_cast<Eng::RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({pW, 60});
    rt->SetAnchoredPosition({pX, 600});
    return rt;
}

// Counts code points, since the limit and the caret are compared in those and not in bytes. pValid
// is only ever cleared, so the caller must set it to true first.
int CodePoints(const std::string& pText, bool& pValid) {
    int n = 0;
    for (std::size_t i = 0; i < pText.size(); ++n) {
        const auto b = static_cast<unsigned char>(pText[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so the bytes C3 A9 count as
        // one code point. A continuation byte in lead position matches nothing and gives 0.
        const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The count stops here, because without a usable length the start of the next code point
        // is unknown; this also keeps the loop below inside the string.
        if (length == 0 || i + length > pText.size()) {
            pValid = false;
            return n;
        }
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(pText[i + k]) & 0xC0) != 0x80) pValid = false;
        i += length;
    }
    return n;
}

// Press and release both go in before the one frame runs. The held key goes down first and is
// released only after that frame, so the frame sees the combination.
void Key(Eng::KeyCode pKey, Eng::KeyCode pHeld = Eng::KeyCode::None) {
    if (pHeld != Eng::KeyCode::None) Eng::Input::InjectKeyDown(pHeld);
    Eng::Input::InjectKeyDown(pKey);
    Eng::Input::InjectKeyUp(pKey);
    Eng::PlayerLoop::RunFrame();
    if (pHeld != Eng::KeyCode::None) Eng::Input::InjectKeyUp(pHeld);
}

void Check() {
    bool valid = true;
    const int length = CodePoints(sField->text(), valid);
    LorqFuzz::Require(valid, "the value is not UTF-8");
    LorqFuzz::Require(sField->characterLimit <= 0 || length <= sField->characterLimit, "the value passed its limit");
    LorqFuzz::Require(sField->caretPosition() >= 0 && sField->caretPosition() <= length, "the caret is outside the value");
    LorqFuzz::Require(sField->selectionAnchorPosition() >= 0 && sField->selectionAnchorPosition() <= length,
                      "the selection is outside the value");
    // An empty label passes, as an empty string is found in any value.
    LorqFuzz::Require(sField->text().find(sLabel->text) != std::string::npos, "the label shows what the value does not hold");
    bool shownValid = true;
    // A label of a single code point is exempt from the width check, as one glyph alone may be
    // wider than the field.
    if (CodePoints(sLabel->text, shownValid) > 1)
        LorqFuzz::Require(sLabel->preferredWidth() <= sLabel->rectTransform()->rect().width, "the label is wider than the field");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(false);
    sCanvas = Eng::GameObject::CreateWith("Canvas", std::make_shared<Eng::RectTransform>());
    sCanvas->AddComponent<Eng::Canvas>();
    Eng::RectTransform* back = Place("Field", sCanvas->transform(), 100, 400);
    sField = back->gameObject()->AddComponent<Eng::InputField>().get();
    sLabel = Place("Text", back, 10, 380)->gameObject()->AddComponent<Eng::Text>().get();
    sLabel->fontSize = 28;
    sLabel->alignment = Eng::TextAnchor::MiddleLeft;
    Eng::PlayerLoop::RunFrame();
    // The field goes at exit before the text layout's statics (made here, by a first measure),
    // which exit would otherwise destroy before the engine's own shutdown tears the field down.
    sLabel->preferredWidth();
    // Exit handlers run in reverse order of registration, so this one, registered after Boot's,
    // runs before the engine shuts down.
    std::atexit([] {
        Eng::DestroyImmediate(sCanvas.get());
        sCanvas.reset();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    // The first two bytes are settings and the rest is the script. An input of exactly two bytes
    // sets the field up and runs no operation.
    if (pSize < 2 || pSize > 2048) return 0;
    // The field still carries the previous input's state, so it is emptied with no limit in force
    // before the new content type and limit are set.
    sField->DeactivateInputField();
    sField->characterLimit = 0;
    sField->SetTextWithoutNotify("");
    sField->contentType = static_cast<Eng::InputField::ContentType>(pData[0] % 4);
    // The type uses the low two bits, so the flags 0x10 and 0x20 vary independently of it. A first
    // byte of 0x32 means type 2, a limit taken from the second byte, and centred text; a limit of
    // 0 means none.
    sField->characterLimit = (pData[0] & 0x10) ? pData[1] : 0;
    sLabel->alignment = (pData[0] & 0x20) ? Eng::TextAnchor::MiddleCenter : Eng::TextAnchor::MiddleLeft;
    sField->ActivateInputField();
    std::size_t at = 2;
    // Gives fewer bytes than asked when the script runs out. at never exceeds pSize, so the
    // subtraction cannot wrap.
    auto take = [&](std::size_t pCount) {
        const std::size_t n = std::min(pCount, pSize - at);
        std::string bytes(reinterpret_cast<const char*>(pData + at), n);
        at += n;
        return bytes;
    };
    using Eng::KeyCode;
    while (at < pSize) {
        // One byte holds both the operation (its remainder by 9) and its options (the high bits).
        // For example 131 is 0x83: remainder 5, bit 0x40 clear and 0x80 set, which is Home with
        // Shift held.
        const std::uint8_t op = pData[at++];
        const KeyCode shift = (op & 0x80) ? KeyCode::LeftShift : KeyCode::None;
        switch (op % 9) {
            case 0:
                Eng::Input::InjectText(take(op >> 4));
                Eng::PlayerLoop::RunFrame();
                break;
            case 1: Key(KeyCode::Backspace); break;
            case 2: Key(KeyCode::Delete); break;
            case 3: Key(KeyCode::LeftArrow, shift); break;
            case 4: Key(KeyCode::RightArrow, shift); break;
            case 5: Key((op & 0x40) ? KeyCode::End : KeyCode::Home, shift); break;
            case 6: Key(KeyCode::A, KeyCode::LeftControl); break;
            case 7: {
                // A paste of a piece, repeated: long values come quickly.
                const std::string piece = take(1 + (op >> 4));
                std::string pasted;
                // The count runs from 1 to 241 in steps of 16. For op 124 the piece is up to 8
                // bytes and is repeated 1 + 15 * 16 = 241 times, up to 1928 bytes.
                for (int i = 0; i < 1 + (op >> 3) % 16 * 16; ++i) pasted += piece;
                Eng::Input::SetClipboardText(pasted);
                Key(KeyCode::V, KeyCode::LeftControl);
                break;
            }
            default: Key(KeyCode::X, KeyCode::LeftControl); break;
        }
        // An operation may leave the field unfocused; it is activated again so that the next one
        // still reaches it.
        if (!sField->isFocused()) sField->ActivateInputField();
        Check();
    }
    return 0;
}
