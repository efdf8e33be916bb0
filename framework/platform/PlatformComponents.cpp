/*
 * Fills the AssemblyHelper registry in two stages. Register adds the native adapters and the ad
 * runtime, which need no settings; ApplySettings reads the loaded settings, configures the ad
 * simulator and adds the SDK adapters they ask for. Each stage first removes what it added before,
 * so it can run again. Register also clears the SDK adapters, so ApplySettings has to follow it,
 * not precede it.
 */
#include "framework/platform/PlatformComponents.h"

#include "engine/ads/AdSimulator.h"
#include "engine/json/JsonError.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/ads/MaxRuntime.h"
#include "framework/base/AssemblyHelper.h"
#include "framework/base/TLogger.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/AdapterHub.h"
#include "framework/platform/AndroidNativeAdapter.h"
#include "framework/platform/IosNativeAdapter.h"
#include "framework/platform/RecordingSdkAdapter.h"
#include "framework/platform/RecordingStatisticAdapter.h"
#include "framework/platform/SettingManager.h"

namespace Lorq {

namespace {
// Both ApplySettings and Unregister clear the SDK adapters through this list. A component added to
// the switch below must be added here too, or it would outlive them.
const char* const kSdkComponents[] = {AssemblyHelper::kBugly, AssemblyHelper::kAppsflyer, AssemblyHelper::kFlurry,
                                      AssemblyHelper::kFireBase, AssemblyHelper::kOneSignal};
}

void PlatformComponents::Register() {
    Unregister();
    // The two native adapters share one component name and are told apart by their class name.
    AssemblyHelper::Register<AndroidNativeAdapter, DefaultNativeAdapter>(AssemblyHelper::kNativeBase, AdapterHub::kAndroidClass);
    AssemblyHelper::Register<IosNativeAdapter, DefaultNativeAdapter>(AssemblyHelper::kNativeBase, AdapterHub::kIosClass);
    AssemblyHelper::Register<MaxRuntime, AdRuntimeBase>(MaxRuntime::kComponent, MaxRuntime::kClassName);
}

void PlatformComponents::ApplySettings() {
    // Clearing first keeps an SDK that the current settings no longer name from staying
    // registered.
    for (const char* component : kSdkComponents) AssemblyHelper::Unregister(component);
    SettingManager* settings = TovlinApp::Setting();
    try {
        Eng::AdSimulator::Configure(Eng::AdSimulatorConfig::FromJson(settings->settings().adSimulator));
    } catch (const Eng::JsonError& e) {
        TLogger::Error("Settings " + settings->source() + ": " + e.what() + "; the ad simulator keeps its defaults");
        // A bad simulator section is logged and replaced by the default configuration, so it does
        // not stop the SDK registration below.
        Eng::AdSimulator::Configure({});
    }

    for (const auto& entry : settings->settings().allSetting) {
        // The group decides as well as the name: an entry named Flurry whose group is None
        // registers nothing.
        if (entry->group != GameSettingGroup::SDK) continue;
        switch (entry->name) {
            // The types after the adapter class are interfaces it implements. Bugly is listed with
            // IBaseSdk alone, while the statistics SDKs add IStatisticSdk and OneSignal adds
            // ITagSdk.
            case GameSettingNames::Bugly:
                AssemblyHelper::Register<TLBuglyAdapter, IBaseSdk>(AssemblyHelper::kBugly, AdapterHub::kBuglyClass);
                break;
            case GameSettingNames::Appsflyer:
                AssemblyHelper::Register<TLAppsFlyerAdapter, IBaseSdk, IStatisticSdk>(AssemblyHelper::kAppsflyer, AdapterHub::kAppsflyerClass);
                break;
            case GameSettingNames::Flurry:
                AssemblyHelper::Register<TLFlurryAdapter, IBaseSdk, IStatisticSdk>(AssemblyHelper::kFlurry, AdapterHub::kFlurryClass);
                break;
            case GameSettingNames::FireBase:
                AssemblyHelper::Register<TLFireBaseAdapter, IBaseSdk, IStatisticSdk>(AssemblyHelper::kFireBase, AdapterHub::kFirebaseClass);
                break;
            case GameSettingNames::OneSignal:
                AssemblyHelper::Register<TLOneSignalAdapter, IBaseSdk, ITagSdk>(AssemblyHelper::kOneSignal, AdapterHub::kOneSignalClass);
                break;
            // An SDK entry with another name, such as Spine, is passed over without a log line.
            default: break;
        }
    }
}

void PlatformComponents::Unregister() {
    AssemblyHelper::Unregister(AssemblyHelper::kNativeBase);
    AssemblyHelper::Unregister(MaxRuntime::kComponent);
    for (const char* component : kSdkComponents) AssemblyHelper::Unregister(component);
}

} // namespace Lorq
