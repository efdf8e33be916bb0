/*
 * Formats the board's flags and counters into one line; the board is used without a null test, so
 * the kit must be up first.
 */
#include "BoardFacts.h"

#include <fmt/format.h>

#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKit.h"

namespace Fruit {

std::string BoardFactsLine() {
    Lorq::Kit::BoardManager* board = Lorq::Kit::TovlinKit::Board();
    return fmt::format("board: player {}, day {}, login day {}, install code {}", board->isNewPlayer ? "new" : "returning",
                       board->isNewDay ? "new" : "same", board->loginDay, board->installCode());
}

} // namespace Fruit
