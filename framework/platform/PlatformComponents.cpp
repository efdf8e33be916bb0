/*
 * Fills the component registry in two stages: Register adds the native adapters, and ApplySettings
 * adds the SDK adapters that the settings name. Register starts by clearing what both stages add,
 * so running it after ApplySettings would lose the SDK adapters.
 */
#include "framework/platform/PlatformComponents.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/AssemblyHelper.h"
#include "framework/platform/AdapterHub.h"
#include "framework/platform/AndroidNativeAdapter.h"
#include "framework/platform/IosNativeAdapter.h"
#include "framework/platform/RecordingSdkAdapter.h"
#include "framework/platform/RecordingStatisticAdapter.h"
#include "framework/platform/SettingManager.h"

namespace Lorq {

namespace {
// Cleared by both ApplySettings and Unregister. An SDK added to the switch below belongs here too,
// or its registration would outlast the settings that asked for it.
const char* const kSdkComponents[] = {AssemblyHelper::kBugly, AssemblyHelper::kAppsflyer, AssemblyHelper::kFlurry,
                                      AssemblyHelper::kFireBase, AssemblyHelper::kOneSignal};
}

void PlatformComponents::Register() {
    Unregister();
    // Both native adapters share one component name and differ in class name, so Unregister needs
    // a single call for the two.
    AssemblyHelper::Register<AndroidNativeAdapter, DefaultNativeAdapter>(AssemblyHelper::kNativeBase, AdapterHub::kAndroidClass);
    AssemblyHelper::Register<IosNativeAdapter, DefaultNativeAdapter>(AssemblyHelper::kNativeBase, AdapterHub::kIosClass);
}

void PlatformComponents::ApplySettings() {
    // Starting from none makes a repeated call follow the current settings: an SDK no longer
    // listed becomes absent.
    for (const char* component : kSdkComponents) AssemblyHelper::Unregister(component);
    for (const auto& entry : TovlinApp::Setting()->settings().allSetting) {
        // The group decides as well as the name: a Bugly entry in group Kit registers nothing.
        if (entry->group != GameSettingGroup::SDK) continue;
        switch (entry->name) {
            case GameSettingNames::Bugly:
                AssemblyHelper::Register<TLBuglyAdapter, IBaseSdk>(AssemblyHelper::kBugly, AdapterHub::kBuglyClass);
                break;
            case GameSettingNames::Appsflyer:
                AssemblyHelper::Register<TLAppsFlyerAdapter, IBaseSdk, IStatisticSdk>(AssemblyHelper::kAppsflyer,
                                                                                      AdapterHub::kAppsflyerClass);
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
            // An SDK entry whose name has no case above, such as LGoogle, is passed over without
            // an error.
            default: break;
        }
    }
}

void PlatformComponents::Unregister() {
    AssemblyHelper::Unregister(AssemblyHelper::kNativeBase);
    for (const char* component : kSdkComponents) AssemblyHelper::Unregister(component);
}

} // namespace Lorq
