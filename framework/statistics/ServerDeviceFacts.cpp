/*
 * Returns fixed defaults for game id, version and network; the other strings stay empty.
 */
#include "framework/statistics/ServerDeviceFacts.h"

namespace Lorq::Module::Statistic {

ServerDeviceFacts ServerDeviceFacts::Current() {
    ServerDeviceFacts facts;
    facts.gameId = "0";
    facts.gameVersion = "0";
    facts.network = "NONE";
    return facts;
}

} // namespace Lorq::Module::Statistic
