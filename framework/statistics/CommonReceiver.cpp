/*
 * Sends the push-open event, testing the push flag before the once-only lock, so a call without
 * the flag does not use the lock up.
 */
#include "framework/statistics/CommonReceiver.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/statistics/EventReporter.h"
#include "framework/statistics/StatisticEventName.h"

namespace Lorq::Module::Statistic {

void CommonReceiver::PushOpenHandler() {
    if (TovlinApp::isPushOpen && !BoolLock::Enter("PushOpenHandler"))
        EventReporter::Send(EventReporter::ServerArgs(StatisticEventName::kOpenPush));
}

} // namespace Lorq::Module::Statistic
