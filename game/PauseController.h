#pragma once
#include <string>

#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// Says that the game stands still while the desktop window has lost the focus: a dimmed screen
// over every window with "PAUSED". It has no transition, as the game clock it would run on is
// frozen; the window's owner opens and closes it with the focus.
class PauseController : public Lorq::BUController {
public:
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top2; }

    std::string uiName() const override { return "pause"; }
    std::string prefabName() const override { return "PauseView"; }
};

} // namespace ZK::Fruit::Vimble
