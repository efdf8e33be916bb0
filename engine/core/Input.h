#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace Eng {

enum class KeyCode {
    None = 0, Escape, Space, Return, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

// One pointer event of this frame, in the order they came (Input::pointerEvents).
struct PointerInput {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    int pointerId = -1;  // -1, -2, -3: mouse buttons 0, 1, 2; 0 and up: touches
    Vector2 position;    // screen pixels, lower-left origin
};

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
    static void InjectKeyDown(KeyCode pKey);
    static void InjectKeyUp(KeyCode pKey);

    // Applies the injected events to this frame's state; the Application calls it.
    static void BeginFrame();
    static void Reset();
};

} // namespace Eng
