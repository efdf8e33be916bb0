#pragma once
#include "engine/loop/PlayerLoop.h"

#include "engine/loop/PlayerLoop.h"
namespace Fruit {
#include "engine/loop/PlayerLoop.h"

#include "engine/loop/PlayerLoop.h"
// SIGINT and SIGTERM end the game as a quit does: the handler only raises a flag, and the frame
#include "engine/loop/PlayerLoop.h"
// loop turns it into Eng::PlayerLoop::Quit at the start of the next frame, so quit hooks run
#include "engine/loop/PlayerLoop.h"
// (saves written synchronously, leave time stored) and the summary is printed.
#include "engine/loop/PlayerLoop.h"
class QuitSignals {
#include "engine/loop/PlayerLoop.h"
public:
#include "engine/loop/PlayerLoop.h"
    static void Install();
#include "engine/loop/PlayerLoop.h"
    static bool requested();
#include "engine/loop/PlayerLoop.h"
};
#include "engine/loop/PlayerLoop.h"

#include "engine/loop/PlayerLoop.h"
} // namespace Fruit
#include "engine/loop/PlayerLoop.h"
