#include "framework/kit/ServerTime.h"

#include <charconv>
#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/loop/Time.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/TimeUtil.h"

namespace Lorq::Kit {

namespace {

std::string_view Trim(std::string_view p) {
    while (!p.empty() && (p.front() == ' ' || p.front() == '\t' || p.front() == '\r' || p.front() == '\n')) p.remove_prefix(1);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\t' || p.back() == '\r' || p.back() == '\n' || p.back() == ';')) p.remove_suffix(1);
    return p;
}

std::string Shown(std::string_view p) {
    std::string s(p.substr(0, 60));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return s;
}

} // namespace

bool ServerTime::ParseAnswer(std::string_view pText, std::int64_t& pSeconds) {
    const std::size_t eq = pText.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view piece = pText.substr(eq + 1);
    piece = Trim(piece.substr(0, piece.find('=')));
    std::int64_t millis = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), millis);
    if (ec != std::errc() || end != piece.data() + piece.size() || millis <= 0) return false;
    pSeconds = millis / 1000;
    return true;
}

void ServerTime::StartTick() {
    if (BoolLock::Enter("ServerTimeInit")) return;
    TovlinApp::Timer()->WorldSecond(&ServerTime::FrameUpdate);
    GetWebClientAync();
}

void ServerTime::FrameUpdate() {
    if (mCheckTime > 0) currentTime = mBaseTime + static_cast<std::int64_t>(Eng::Time::realtimeSinceStartup() - mCheckTime);
}

void ServerTime::GetWebClientAync() {
    if (sServiceHost.empty()) {
        if (!BoolLock::Enter("ServerTimeNoHost")) TLogger::Error("ServerTime: no web time service is configured; the server clock stays at 0");
        return;
    }
    const std::string url = sServiceHost + kQueryPath + "?" + kQueryKey + "=" + std::to_string(TimeUtil::GetTimeStamp());
    TovlinApp::Web()->Request(url)->OnComplete([](const std::string& pText) { MyWebClientOpenReadCompleted(pText); });
}

void ServerTime::MyWebClientOpenReadCompleted(const std::string& pText) {
    std::int64_t seconds = 0;
    if (!ParseAnswer(pText, seconds)) {
        TLogger::Error(pText.empty() ? std::string("ServerTime: the time service did not answer; asking again in 5 s")
                                     : "ServerTime: unusable time answer \"" + Shown(pText) + "\"; asking again in 5 s");
        TovlinApp::Timer()->WaitWorldSecond(kRetrySeconds, &ServerTime::GetWebClientAync);
        return;
    }
    if (currentTime <= 0) {
        mCheckTime = Eng::Time::realtimeSinceStartup();
        mBaseTime = currentTime = seconds;
        CheckNewDay();
    }
    currentTime = seconds;
}

void ServerTime::CheckNewDay() {
    const std::string day = fmt::format("{:%Y%m%d}", std::chrono::sys_seconds(std::chrono::seconds(currentTime)));
    if (day != PersistHelper::GetString(kDayKey)) {
        PersistHelper::SetString(kDayKey, day);
        sNewDayLogin = true;
    }
}

std::string ServerTime::GetToday() { return PersistHelper::GetString(kDayKey); }

std::string ServerTime::GetDateStr(std::int64_t pSeconds) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::sys_seconds(std::chrono::seconds(pSeconds)));
}

void ServerTime::Reset() {
    currentTime = 0;
    mCheckTime = 0;
    mBaseTime = 0;
    sNewDayLogin = false;
    sServiceHost.clear();
}

} // namespace Lorq::Kit
