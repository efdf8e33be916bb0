/*
 * Translates the framework's test options into those of the engine host and brackets the host's
 * life with resets of the framework's process state.
 */
#include "support/TestHost.h"

#include "engine/app/Application.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"

namespace LorqTest {

namespace {
EngineHostOptions ForEngine(TestHostOptions pOptions) {
    // Copied out because the callback below outlives pOptions.
    const bool boot = pOptions.bootFramework;
    return {.buildLaunchScene = std::move(pOptions.buildLaunchScene),
            .echoLog = pOptions.echoLog,
            .persistentDir = std::move(pOptions.persistentDir),
            .beforeLaunch =
                [boot] {
                    Lorq::FrameworkProcess::Reset();
                    if (boot) Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
                },
            .openWindow = pOptions.openWindow};
}
} // namespace

TestHost::TestHost(TestHostOptions pOptions) : EngineHost(ForEngine(std::move(pOptions))) {}

// Runs before the base destructor, so the framework is reset while the engine host still exists.
TestHost::~TestHost() { Lorq::FrameworkProcess::Reset(); }

} // namespace LorqTest
