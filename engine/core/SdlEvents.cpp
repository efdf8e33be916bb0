#include "engine/core/SdlEvents.h"

#include <SDL.h>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"

namespace Eng {

namespace {
bool sStarted = false;

KeyCode ToKey(SDL_Keycode pKey) {
    if (pKey >= SDLK_a && pKey <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (pKey - SDLK_a));
    if (pKey >= SDLK_0 && pKey <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (pKey - SDLK_0));
    if (pKey >= SDLK_F1 && pKey <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (pKey - SDLK_F1));
    switch (pKey) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

SdlEvents::PointerMapper sMapper = nullptr;

Vector2 ToScreen(int pX, int pY) {
    if (sMapper) return sMapper(static_cast<float>(pX), static_cast<float>(pY));
    return {static_cast<float>(pX), static_cast<float>(Screen::height() - 1 - pY)};
}

Vector2 FingerToScreen(const SDL_TouchFingerEvent& pFinger) {
    int w = Screen::width(), h = Screen::height();
    if (SDL_Window* window = SDL_GetWindowFromID(pFinger.windowID)) SDL_GetWindowSize(window, &w, &h);
    const float x = pFinger.x * w, y = pFinger.y * h;
    if (sMapper) return sMapper(x, y);
    return {x, static_cast<float>(Screen::height()) - y};
}

// SDL's finger ids are whatever the touch device says (tracking numbers that keep growing on
// X11); the engine's touches are numbered from 0 by order of arrival, as on a phone, and touch 0
// is the one that also drives the pointer. A finger keeps its number until it is lifted.
struct FingerSlot {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    bool used = false;
};
constexpr int kFingerSlots = 10;
FingerSlot sFingers[kFingerSlots];

int FingerIndex(const SDL_TouchFingerEvent& pFinger, bool pTake) {
    for (int i = 0; i < kFingerSlots; ++i)
        if (sFingers[i].used && sFingers[i].touch == pFinger.touchId && sFingers[i].finger == pFinger.fingerId) return i;
    if (!pTake) return -1;
    for (int i = 0; i < kFingerSlots; ++i)
        if (!sFingers[i].used) {
            sFingers[i] = {pFinger.touchId, pFinger.fingerId, true};
            return i;
        }
    return -1; // more fingers than slots: the extra ones are not followed
}

void HandleFinger(const SDL_TouchFingerEvent& pFinger) {
    switch (pFinger.type) {
        case SDL_FINGERDOWN:
            if (const int i = FingerIndex(pFinger, true); i >= 0) Input::InjectTouchDown(i, FingerToScreen(pFinger));
            break;
        case SDL_FINGERMOTION:
            if (const int i = FingerIndex(pFinger, false); i >= 0) Input::InjectTouchMove(i, FingerToScreen(pFinger));
            break;
        case SDL_FINGERUP:
            if (const int i = FingerIndex(pFinger, false); i >= 0) {
                sFingers[i].used = false;
                Input::InjectTouchUp(i, FingerToScreen(pFinger));
            }
            break;
        default: break;
    }
}

// SDL's renderer re-normalises a finger's position to its current viewport as the event enters
// the queue (an event watch), which for the window's off-screen target scales touches wrongly and
// clamps them. This watch is added before any renderer's, so it sees the finger as the desktop
// sent it and turns it into a touch then; the queued copy is not used again.
bool sWatching = false;
int SDLCALL FingerWatch(void* /*pUser*/, SDL_Event* pEvent) {
    if (pEvent->type == SDL_FINGERDOWN || pEvent->type == SDL_FINGERMOTION || pEvent->type == SDL_FINGERUP) HandleFinger(pEvent->tfinger);
    return 0;
}

int ToButton(Uint8 pButton) { return pButton == SDL_BUTTON_LEFT ? 0 : pButton == SDL_BUTTON_RIGHT ? 1 : 2; }
} // namespace

bool SdlEvents::Start() {
    if (sStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlEvents: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // SDL turns text input on by default on the desktop; only a focused text field wants it.
    SDL_StopTextInput();
    Input::SetClipboardBackend(
        [] {
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& pText) { SDL_SetClipboardText(pText.c_str()); });
    sStarted = true;
    SDL_AddEventWatch(&FingerWatch, nullptr);
    sWatching = true;
    return true;
}

void SdlEvents::Stop() {
    for (FingerSlot& f : sFingers) f = {};
    if (!sStarted) return;
    Input::SetClipboardBackend(nullptr, nullptr);
    SDL_DelEventWatch(&FingerWatch, nullptr);
    sWatching = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sStarted = false;
}

bool SdlEvents::started() { return sStarted; }

void SdlEvents::SetPointerMapper(PointerMapper pMapper) { sMapper = pMapper; }

void SdlEvents::Pump() {
    if (!sStarted) return;
    // A focused text field wants the platform's text input (and its input method) on.
    const bool wanted = Input::textInputActive();
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEvents::Handle(const SDL_Event& pEvent) {
    switch (pEvent.type) {
        case SDL_QUIT: PlayerLoop::Quit(); break;
        case SDL_WINDOWEVENT:
            // Focus reaches the loop with the frame's input, so a recording of the input has it too.
            if (pEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::InjectFocus(false);
            else if (pEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::InjectFocus(true);
            else if (pEvent.window.event == SDL_WINDOWEVENT_CLOSE) PlayerLoop::Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (pEvent.button.which != SDL_TOUCH_MOUSEID)
                Input::InjectPointerDown(ToScreen(pEvent.button.x, pEvent.button.y), ToButton(pEvent.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (pEvent.button.which != SDL_TOUCH_MOUSEID)
                Input::InjectPointerUp(ToScreen(pEvent.button.x, pEvent.button.y), ToButton(pEvent.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (pEvent.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove(ToScreen(pEvent.motion.x, pEvent.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!sWatching) HandleFinger(pEvent.tfinger); // else the watch took it as it arrived
            break;
        case SDL_KEYDOWN: Input::InjectKeyDown(ToKey(pEvent.key.keysym.sym), pEvent.key.repeat != 0); break;
        case SDL_TEXTINPUT: Input::InjectText(pEvent.text.text); break;
        case SDL_MOUSEWHEEL:
            if (pEvent.wheel.which != SDL_TOUCH_MOUSEID) {
                const float flip = pEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::InjectScroll({pEvent.wheel.x * flip, pEvent.wheel.y * flip});
            }
            break;
        case SDL_KEYUP: Input::InjectKeyUp(ToKey(pEvent.key.keysym.sym)); break;
        default: break;
    }
}

} // namespace Eng
