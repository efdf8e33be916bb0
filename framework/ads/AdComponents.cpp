/*
 * Registers the mediation runtime under its component and class names, and configures the ad
 * simulator from the settings. AdFactory creates runtimes by those names, so Register must run
 * before it searches.
 */
#include "framework/ads/AdComponents.h"

#include "engine/ads/AdSimulator.h"
#include "engine/json/JsonError.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/ads/MaxRuntime.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/AssemblyHelper.h"
#include "framework/base/TLogger.h"
#include "framework/platform/SettingManager.h"

namespace Lorq {

void AdComponents::Register() {
    AssemblyHelper::Register<MaxRuntime, AdRuntimeBase>(MaxRuntime::kComponent, MaxRuntime::kClassName);
}

void AdComponents::ApplySettings() {
    SettingManager* settings = TovlinApp::Setting();
    try {
        Eng::AdSimulator::Configure(Eng::AdSimulatorConfig::FromJson(settings->settings().adSimulator));
    } catch (const Eng::JsonError& e) {
        TLogger::Error("Settings " + settings->source() + ": " + e.what() + "; the ad simulator keeps its defaults");
        // Only JsonError is caught; the empty config then puts the defaults in force, as the log
        // line says.
        Eng::AdSimulator::Configure({});
    }
}

void AdComponents::Unregister() { AssemblyHelper::Unregister(MaxRuntime::kComponent); }

} // namespace Lorq
