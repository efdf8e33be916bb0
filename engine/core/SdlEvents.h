#pragma once

#include "engine/math/Vector2.h"

union SDL_Event;

namespace Eng {

// Turns the desktop's SDL events into the engine's: window focus into application pause and
// resume, a close request into quit, mouse buttons and motion into pointer input (SDL's y axis
// points down, the engine's up), touches into touch input (the mouse events SDL makes from touches
// are dropped), keys into key input (repeats into text editing only), typed text into text input,
// the wheel into scroll input. It starts the platform's text input while Input wants it.
class SdlEvents {
public:
    // Starts SDL's event queue (video subsystem); false when SDL cannot start.
    static bool Start();
    static void Stop();
    static bool started();
    // Drains the queue; the Application calls it at the start of every frame once started.
    static void Pump();
    static void Handle(const SDL_Event& pEvent);
    // Maps window positions (SDL points, y down) to screen positions; the window back end installs
    // its letter-box mapping. Null restores the plain flip.
    using PointerMapper = Vector2 (*)(float pX, float pY);
    static void SetPointerMapper(PointerMapper pMapper);
};

} // namespace Eng
