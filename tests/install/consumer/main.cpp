// A second game on the installed framework: boots the engine headless and logs through TLogger.
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "framework/base/TLogger.h"

int main() {
    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::PlayerLoop::RunFrame();
    Eng::PlayerLoop::RunFrame();
    Eng::PlayerLoop::RunFrame();
    const std::string line = Lorq::TLogger::GetLogFormat("hello");
    std::printf("second game: %lld frames, %s\n", static_cast<long long>(Eng::Time::frameCount()),
                line.substr(line.find("[Lorq]")).c_str());
    Eng::Application::Shutdown();
    return 0;
}
