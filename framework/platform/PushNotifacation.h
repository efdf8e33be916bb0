#pragma once
#include <chrono>
#include <string>

namespace Lorq {

// Local notifications. This build schedules none; the operations exist for callers.
class PushNotifacation {
public:
    static void Add(int pId, const std::string& pTitle, const std::string& pContent, std::chrono::system_clock::time_point pTime);
    static void CheckID(int pId);
    static void CancelAll(int pId);
};

} // namespace Lorq
