/*
 * Accepts notification calls and does nothing with them, so callers need no special case.
 */
#include "framework/platform/PushNotifacation.h"

namespace Lorq {

void PushNotifacation::Add(int, const std::string&, const std::string&, std::chrono::system_clock::time_point) {}
void PushNotifacation::CheckID(int) {}
void PushNotifacation::CancelAll(int) {}

} // namespace Lorq
