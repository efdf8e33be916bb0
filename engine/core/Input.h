#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace Eng {

enum class KeyCode {
    None = 0,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Delete,
    Home,
    End,
    KeypadEnter,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// One pointer event of this frame, in the order they came (Input::pointerEvents).
struct PointerInput {
    enum class Kind { Down, Up, Move, Scroll };
    Kind kind = Kind::Move;
    int pointerId = -1;  // -1, -2, -3: mouse buttons 0, 1, 2; 0 and up: touches
    Vector2 position;    // screen pixels, lower-left origin
    Vector2 scrollDelta; // Scroll only: wheel steps, y > 0 away from the user, x > 0 to the right
};

// One step of text editing this frame, in the order it came (Input::textEvents): a key press
// (repeats included, as the keyboard repeats a held key) or typed text (UTF-8, one or more code
// points as the keyboard's input method delivered them).
struct TextInput {
    KeyCode key = KeyCode::None; // None for typed text
    std::string text;
};

// One event as it is injected and queued for the next frame: what an InputTape records and plays
// back. Window focus comes this way too, so that a frame's input is all in one list.
struct InputEvent {
    enum class Type : std::uint8_t {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyRepeat,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,
        Scroll,
        Focus,
        Count
    };
    Type type = Type::PointerMove;
    Vector2 position; // pointer and touch events: screen pixels; Scroll: the wheel steps
    int code = 0;     // mouse button, finger, KeyCode; Focus: 1 gained, 0 lost
    std::string text; // Text only
};

class InputTape;

// Pointer and key state of the current frame. Events are injected (by the window backend, a test
// or a bot) and become visible at the input step of the next frame.
class Input {
public:
    static bool GetMouseButtonDown(int pButton);
    static bool GetMouseButtonUp(int pButton);
    static bool GetMouseButton(int pButton);
    static Vector3 mousePosition();
    static int touchCount();

    static bool GetKeyDown(KeyCode pKey);
    static bool GetKeyUp(KeyCode pKey);
    static bool GetKey(KeyCode pKey);

    static void InjectPointerDown(Vector2 pScreenPos, int pButton = 0);
    static void InjectPointerUp(Vector2 pScreenPos, int pButton = 0);
    static void InjectPointerMove(Vector2 pScreenPos);
    // Touches: a finger's id (0 and up) from down to up. Touch 0 also drives mouse button 0 and the
    // mouse position, as on a phone.
    static void InjectTouchDown(int pFingerId, Vector2 pScreenPos);
    static void InjectTouchMove(int pFingerId, Vector2 pScreenPos);
    static void InjectTouchUp(int pFingerId, Vector2 pScreenPos);
    // This frame's pointer events in order (the event system replays them).
    static const std::vector<PointerInput>& pointerEvents();
    // pRepeat: the keyboard repeating a held key; it reaches textEvents only.
    static void InjectKeyDown(KeyCode pKey, bool pRepeat = false);
    static void InjectKeyUp(KeyCode pKey);

    // Text typed (UTF-8) and the wheel: the window backend feeds them from SDL_TEXTINPUT and
    // SDL_MOUSEWHEEL, tests and bots inject them. A wheel step is scrolled at the mouse position.
    static void InjectText(const std::string& pUtf8);
    static void InjectScroll(Vector2 pDelta);
    // This frame's key presses and typed text, in order; all of this frame's typed text; the wheel
    // steps of this frame, summed.
    static const std::vector<TextInput>& textEvents();
    static const std::string& inputString();
    static Vector2 mouseScrollDelta();

    // While something outside the scene owns the screen (the ad SDK's full-screen ad, as a phone's
    // ad activity does), every pointer event goes to it alone: the scene sees no press, release,
    // motion or wheel, and the buttons it saw held read as released. A press that went to the
    // owner stays the owner's up to its release, also when the owner lets go of the screen first.
    // The owner has the keyboard too: key presses and typed text do not reach the scene (releases
    // do, so a key held from before lets go).
    static void SetScreenCapture(bool pCaptured);
    static bool screenCaptured();
    // This frame's pointer events that went to the owner, in order.
    static const std::vector<PointerInput>& capturedPointerEvents();

    // Whether a text field wants typed text: the window backend starts and stops the platform's
    // text input (SDL_StartTextInput, an on-screen keyboard on a phone) to match.
    static void SetTextInputActive(bool pActive);
    static bool textInputActive();

    // The clipboard text fields copy to and paste from: the desktop's while the window backend
    // runs (it installs SetClipboardBackend), else one kept in the process.
    static std::string clipboardText();
    static void SetClipboardText(const std::string& pText);
    using ClipboardGet = std::string (*)();
    using ClipboardSet = void (*)(const std::string&);
    static void SetClipboardBackend(ClipboardGet pGet, ClipboardSet pSet);

    // The window gained (true) or lost the focus: the frame that applies it resumes or pauses the
    // application (PauseReason::Focus).
    static void InjectFocus(bool pGained);
    // Any event, as the Inject calls above queue it.
    static void Inject(const InputEvent& pEvent);

    // A tape that records every frame's events as they are applied, or plays recorded frames back
    // in place of the live events (which are then dropped); null detaches it.
    static void SetTape(InputTape* pTape);

    // Applies the injected events to this frame's state; the Application calls it.
    static void BeginFrame();
    static void Reset();
};

} // namespace Eng
