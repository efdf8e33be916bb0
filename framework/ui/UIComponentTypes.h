#pragma once

namespace Lorq {

// Registers the framework's UI component kinds with the engine's component registry, so that
// window templates can name them ("GUIUniversalComp", "UWinEaseAnim", "UText", ...). Idempotent.
class UIComponentTypes {
public:
    static void Register();
};

} // namespace Lorq
