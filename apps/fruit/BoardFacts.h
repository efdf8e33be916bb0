#pragma once
#include <string>

namespace Fruit {

// One line of the daily board's facts as this start worked them out, for operators and the
// end-to-end tests: "board: player new|returning, day new|same, login day N, install code N".
std::string BoardFactsLine();

} // namespace Fruit
