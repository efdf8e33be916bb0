/*
 * Turns injected events into the input state of one frame. The Inject calls append to a locked
 * queue from whichever thread they run on; BeginFrame swaps that queue out, or lets a playing tape
 * fill it, and applies the events in order. Capture sees each event first and may divert or drop
 * it, and the rest updates the arrays and lists that the getters read. Down, up and the event
 * lists last one frame, while held states and the pointer position carry over. The getters take no
 * lock, so they belong on the thread that calls BeginFrame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/core/InputTape.h"
#include "engine/loop/PlayerLoop.h"

namespace Eng {

namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

using EventType = InputEvent::Type;

struct InputState {
    // Guards queue; the getters and BeginFrame's event loop use the other fields without it.
    std::mutex lock; // events may come from a backend thread
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frame;
    std::vector<PointerInput> pointerEvents;
    std::vector<TextInput> textEvents;
    std::string inputString;
    Vector2 scroll;
    bool textInput = false;
    int touches = 0; // fingers down
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    Vector3 pointer;
    bool captured = false;
    std::vector<PointerInput> capturedEvents;
    std::vector<int> capturedPresses; // pointer ids pressed while captured, not yet released
    InputTape* tape = nullptr;
} sState;

void Push(EventType pType, Vector2 pPos, int pCode, std::string pText = {}) {
    std::lock_guard guard(sState.lock);
    sState.queue.push_back({pType, pPos, pCode, std::move(pText)});
}
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
int KeyIndex(KeyCode k) { return static_cast<int>(k); }

// Pointer ids as PointerInput numbers them: mouse buttons -1, -2, -3, touches from 0.
int PointerIdOf(const InputEvent& e) {
    switch (e.type) {
        case EventType::PointerDown:
        // Button 0 gives -1 and button 2 gives -3, so mouse ids never meet touch ids, which start
        // at 0.
        case EventType::PointerUp: return -1 - e.code;
        case EventType::TouchDown:
        case EventType::TouchMove:
        case EventType::TouchUp: return e.code;
        default: return -1;
    }
}

bool IsPointerEvent(EventType t) {
    return t == EventType::PointerDown || t == EventType::PointerUp || t == EventType::PointerMove || t == EventType::TouchDown ||
        t == EventType::TouchMove || t == EventType::TouchUp || t == EventType::Scroll;
}

// Takes the event for the screen's owner when it holds the screen or the press (pointer events
// are kept for it, key presses dropped); false leaves it to the scene.
bool Capture(const InputEvent& e) {
    // Key releases and focus changes are not listed here and fall through to false, so the scene
    // gets them even while captured.
    if (e.type == EventType::KeyDown || e.type == EventType::KeyRepeat || e.type == EventType::Text) return sState.captured;
    if (!IsPointerEvent(e.type)) return false;
    auto& presses = sState.capturedPresses;
    const int id = PointerIdOf(e);
    const auto pressed = std::find(presses.begin(), presses.end(), id);
    const bool owned = pressed != presses.end();
    // Mouse motion belongs to the button the owner holds.
    const bool mouseHeld = e.type == EventType::PointerMove && std::any_of(presses.begin(), presses.end(), [](int p) { return p < 0; });
    // A press keeps its owner: button 1 pressed while captured stores id -2, and its release is
    // still taken after the capture ends. The reverse holds for presses the scene had: once the
    // capture starts, their release goes to the owner.
    if (!sState.captured && !owned && !mouseHeld) return false;
    using K = PointerInput::Kind;
    PointerInput p{K::Move, id, e.position, {}};
    switch (e.type) {
        case EventType::PointerDown:
        case EventType::TouchDown:
            p.kind = K::Down;
            // Stored once even if the press repeats, so a single release removes it.
            if (!owned) presses.push_back(id);
            break;
        case EventType::PointerUp:
        case EventType::TouchUp:
            p.kind = K::Up;
            if (owned) presses.erase(pressed);
            break;
        // A scroll event carries the wheel steps in position, so the place on screen comes from
        // the last known pointer.
        case EventType::Scroll: p = {K::Scroll, -1, Vector2{sState.pointer.x, sState.pointer.y}, e.position}; break;
        default: break;
    }
    sState.capturedEvents.push_back(p);
    return true;
}
} // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && sState.down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && sState.up[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && sState.held[b]; }
Vector3 Input::mousePosition() { return sState.pointer; }
// With no finger down, a held button 0 counts as one touch, so touch code also works with a mouse.
int Input::touchCount() { return sState.touches > 0 ? sState.touches : (sState.held[0] ? 1 : 0); }
const std::vector<PointerInput>& Input::pointerEvents() { return sState.pointerEvents; }

// The key getters index without a range check: k must be below KeyCode::Count.
bool Input::GetKeyDown(KeyCode k) { return sState.keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return sState.keyUp[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return sState.keyHeld[KeyIndex(k)]; }

void Input::InjectPointerDown(Vector2 p, int b) { Push(EventType::PointerDown, p, b); }
void Input::InjectPointerUp(Vector2 p, int b) { Push(EventType::PointerUp, p, b); }
void Input::InjectPointerMove(Vector2 p) { Push(EventType::PointerMove, p, 0); }
void Input::InjectTouchDown(int id, Vector2 p) { Push(EventType::TouchDown, p, id); }
void Input::InjectTouchMove(int id, Vector2 p) { Push(EventType::TouchMove, p, id); }
void Input::InjectTouchUp(int id, Vector2 p) { Push(EventType::TouchUp, p, id); }
// A repeat is queued as its own type, so it adds an editing step without setting keyDown again.
void Input::InjectKeyDown(KeyCode k, bool pRepeat) { Push(pRepeat ? EventType::KeyRepeat : EventType::KeyDown, {}, KeyIndex(k)); }
void Input::InjectKeyUp(KeyCode k) { Push(EventType::KeyUp, {}, KeyIndex(k)); }
void Input::InjectText(const std::string& pUtf8) {
    if (!pUtf8.empty()) Push(EventType::Text, {}, 0, pUtf8);
}
void Input::InjectScroll(Vector2 pDelta) {
    if (pDelta.x != 0 || pDelta.y != 0) Push(EventType::Scroll, pDelta, 0);
}
void Input::InjectFocus(bool pGained) { Push(EventType::Focus, {}, pGained ? 1 : 0); }
// Takes the event unchecked; BeginFrame tests button, finger and key codes when it applies them.
void Input::Inject(const InputEvent& pEvent) {
    std::lock_guard guard(sState.lock);
    sState.queue.push_back(pEvent);
}
// The tape is not owned: it must outlive its use here or be detached with null. The change counts
// from the next BeginFrame.
void Input::SetTape(InputTape* pTape) { sState.tape = pTape; }
const std::vector<TextInput>& Input::textEvents() { return sState.textEvents; }
const std::string& Input::inputString() { return sState.inputString; }
Vector2 Input::mouseScrollDelta() { return sState.scroll; }
void Input::SetTextInputActive(bool pActive) { sState.textInput = pActive; }

namespace {
std::string sClipboard;
Input::ClipboardGet sClipboardGet = nullptr;
Input::ClipboardSet sClipboardSet = nullptr;
} // namespace

// Each direction falls back on its own: without a getter the text comes from sClipboard, without a
// setter it goes there.
std::string Input::clipboardText() { return sClipboardGet ? sClipboardGet() : sClipboard; }
void Input::SetClipboardText(const std::string& pText) {
    if (sClipboardSet) sClipboardSet(pText);
    else sClipboard = pText;
}
void Input::SetClipboardBackend(ClipboardGet pGet, ClipboardSet pSet) {
    sClipboardGet = pGet;
    sClipboardSet = pSet;
}
bool Input::textInputActive() { return sState.textInput; }

// Only sets the flag; the buttons the scene holds are let go at the next BeginFrame.
void Input::SetScreenCapture(bool pCaptured) { sState.captured = pCaptured; }
bool Input::screenCaptured() { return sState.captured; }
const std::vector<PointerInput>& Input::capturedPointerEvents() { return sState.capturedEvents; }

// Call once per frame, before anything reads input: a second call would wipe the first one's
// presses and lists.
void Input::BeginFrame() {
    sState.down.fill(false);
    sState.up.fill(false);
    sState.keyDown.fill(false);
    sState.keyUp.fill(false);
    sState.pointerEvents.clear();
    sState.textEvents.clear();
    sState.inputString.clear();
    sState.scroll = {};
    sState.capturedEvents.clear();
    // Runs on every captured frame. No up flag or Up event is produced, so the scene cannot take
    // the takeover for a click. Held keys stay, since their releases still arrive.
    if (sState.captured) {
        // Covered: what the scene held is let go of without a release, as a cancelled touch.
        sState.held.fill(false);
        sState.touches = 0;
    }
    InputTape* tape = sState.tape;
    if (tape && tape->playing()) {
        // A replay: the recorded frame stands for whatever came live.
        {
            std::lock_guard guard(sState.lock);
            sState.queue.clear();
        }
        // Called with the lock released: std::mutex is not recursive, and Inject takes it.
        tape->FeedFrame();
    }
    {
        std::lock_guard guard(sState.lock);
        // The lock covers only the swap, so injecting threads wait briefly and code reached from
        // the loop below may inject; such events wait for the next frame.
        sState.frame.swap(sState.queue); // both keep their capacity: no allocation per frame
        sState.queue.clear();
    }
    // Recorded before Capture sorts the events, so the tape also holds those the screen's owner
    // takes.
    if (tape && tape->recording()) tape->RecordFrame(PlayerLoop::frameStep(), sState.frame);
    for (const InputEvent& e : sState.frame) {
        if (Capture(e)) continue;
        switch (e.type) {
            case EventType::PointerDown:
                if (!ValidButton(e.code)) break;
                sState.pointer = e.position;
                // A press and release in the same frame leave down and up both true and held
                // false, so a quick click is not lost.
                sState.down[e.code] = sState.held[e.code] = true;
                sState.pointerEvents.push_back({PointerInput::Kind::Down, -1 - e.code, e.position});
                break;
            case EventType::PointerUp:
                if (!ValidButton(e.code)) break;
                sState.pointer = e.position;
                sState.up[e.code] = true;
                sState.held[e.code] = false;
                sState.pointerEvents.push_back({PointerInput::Kind::Up, -1 - e.code, e.position});
                break;
            case EventType::PointerMove:
                sState.pointer = e.position;
                sState.pointerEvents.push_back({PointerInput::Kind::Move, -1, e.position});
                break;
            case EventType::TouchDown:
                if (e.code < 0) break;
                ++sState.touches;
                // Only finger 0 drives the mouse state. A second finger raises touches to 2 and
                // adds its own pointer event, but leaves mousePosition alone.
                if (e.code == 0) {
                    sState.pointer = e.position;
                    sState.down[0] = sState.held[0] = true;
                }
                sState.pointerEvents.push_back({PointerInput::Kind::Down, e.code, e.position});
                break;
            case EventType::TouchMove:
                if (e.code < 0) break;
                if (e.code == 0) sState.pointer = e.position;
                sState.pointerEvents.push_back({PointerInput::Kind::Move, e.code, e.position});
                break;
            case EventType::TouchUp:
                if (e.code < 0) break;
                // Stops at zero because a capture resets the count: a finger down before it and
                // lifted after it would otherwise give -1.
                if (sState.touches > 0) --sState.touches;
                if (e.code == 0) {
                    sState.pointer = e.position;
                    sState.up[0] = true;
                    sState.held[0] = false;
                }
                sState.pointerEvents.push_back({PointerInput::Kind::Up, e.code, e.position});
                break;
            case EventType::KeyDown:
                // Code 0 is KeyCode::None, which marks typed text in textEvents, so it is refused
                // as a key.
                if (e.code > 0 && e.code < kKeys) {
                    sState.keyDown[e.code] = sState.keyHeld[e.code] = true;
                    sState.textEvents.push_back({static_cast<KeyCode>(e.code), {}});
                }
                break;
            case EventType::KeyRepeat:
                if (e.code > 0 && e.code < kKeys) sState.textEvents.push_back({static_cast<KeyCode>(e.code), {}});
                break;
            case EventType::Text:
                sState.inputString += e.text;
                // Each piece keeps its place among the key presses: "a", Backspace, "b" arrive as
                // three steps, while inputString holds just "ab".
                sState.textEvents.push_back({KeyCode::None, e.text});
                break;
            case EventType::Scroll:
                // Steps add up over the frame, so 1 and 2 read as 3 from mouseScrollDelta, while
                // pointerEvents keeps both.
                sState.scroll += e.position;
                sState.pointerEvents.push_back({PointerInput::Kind::Scroll, -1, Vector2{sState.pointer.x, sState.pointer.y}, e.position});
                break;
            case EventType::KeyUp:
                if (e.code > 0 && e.code < kKeys) {
                    sState.keyUp[e.code] = true;
                    sState.keyHeld[e.code] = false;
                }
                break;
            // Losing the focus (code 0) pauses and gaining it (code 1) resumes, under the Focus
            // reason.
            case EventType::Focus: PlayerLoop::SetPaused(e.code == 0, PauseReason::Focus); break;
            case EventType::Count: break;
        }
    }
    // Emptied but not shrunk, so the next swap hands its capacity to the queue.
    sState.frame.clear();
}

// Returns to the state at start and detaches the tape. The in-process clipboard text is cleared,
// but installed clipboard functions stay.
void Input::Reset() {
    std::lock_guard guard(sState.lock);
    sState.queue.clear();
    sState.frame.clear();
    sState.pointerEvents.clear();
    sState.textEvents.clear();
    sState.inputString.clear();
    sState.scroll = {};
    sState.textInput = false;
    sClipboard.clear();
    sState.touches = 0;
    sState.held.fill(false);
    sState.down.fill(false);
    sState.up.fill(false);
    sState.keyHeld.fill(false);
    sState.keyDown.fill(false);
    sState.keyUp.fill(false);
    sState.pointer = {};
    sState.captured = false;
    sState.capturedEvents.clear();
    sState.capturedPresses.clear();
    sState.tape = nullptr;
}

} // namespace Eng
