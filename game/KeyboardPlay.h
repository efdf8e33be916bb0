#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace ZK::Fruit::Vimble {

// The desktop's keys, on the play field's object: Left/Right or A/D steer the hanging fruit (a
// fruit is taken first when none hangs), Space or Down drops it (taking one that falls at once),
// Escape goes back (the restart question, then the open window) or opens the menu, F11 switches
// full screen. The keys play only while a round is played, the game clock runs and no window
// covers the field; F11 always works.
class KeyboardPlay : public Eng::Component {
public:
    const char* TypeName() const override { return "KeyboardPlay"; }

    // A window above the main window (a dialog, the start screen) takes the field's keys.
    static bool FieldCovered();
    // Escape: closes the topmost window as its own close button would, or opens the menu.
    static void Back();

    void Update() override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<KeyboardPlay>(); }
};

} // namespace ZK::Fruit::Vimble
