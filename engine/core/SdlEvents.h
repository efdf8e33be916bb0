#pragma once

union SDL_Event;

namespace Eng {

// Turns the desktop's SDL events into the engine's: window focus into application pause and
// resume, a close request into quit, mouse buttons and motion into pointer input (SDL's y axis
// points down, the engine's up), keys into key input.
class SdlEvents {
public:
    // Starts SDL's event queue (video subsystem); false when SDL cannot start.
    static bool Start();
    static void Stop();
    static bool started();
    // Drains the queue; the Application calls it at the start of every frame once started.
    static void Pump();
    static void Handle(const SDL_Event& pEvent);
};

} // namespace Eng
