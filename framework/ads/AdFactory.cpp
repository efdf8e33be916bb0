/*
 * Picks the ad runtime a manager will drive. FindInstallRuntime stores the settings' ad entries in
 * process-wide state, tries them in turn until a component can be created, and otherwise falls
 * back to the shared placeholder with its dummy parameters. The placeholder and test runtimes are
 * built on first request and then shared between callers, so their state can outlive one manager.
 */
#include "framework/ads/AdFactory.h"

#include <string>

#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/ads/DummyRuntime.h"
#include "framework/ads/FavourRuntime.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/AssemblyHelper.h"
#include "framework/platform/GameSettingData.h"
#include "framework/platform/SettingManager.h"

namespace Lorq {

namespace {
struct FactoryState {
    ExDictionary<GameSettingNames, std::shared_ptr<const GameSettingData>> sAllAds;
    std::shared_ptr<AdRuntimeBase> sDummyInstance;
    std::shared_ptr<AdRuntimeBase> sFavourInstance;
};
// Built on first use, so code running during static initialisation can already call the factory.
FactoryState& State() {
    static FactoryState state;
    return state;
}
} // namespace

std::shared_ptr<AdRuntimeBase> AdFactory::FindInstallRuntime() {
    LoadRuntimeSetting();
    if (auto runtime = FindAvailable()) return runtime;
    auto dummy = dummyInstance();
    dummy->SetParam(AdAssistData::kDummyAppKey);
    return dummy;
}

void AdFactory::LoadRuntimeSetting() {
    auto& ads = State().sAllAds;
    // A reload starts empty, so entries from earlier settings do not linger.
    ads.Clear();
    for (const auto& entry : TovlinApp::Setting()->Ad())
        if (!ads.ContainsKey(entry->name)) ads.Add(entry->name, entry); // a repeated name keeps its first entry
}

// Reads only what LoadRuntimeSetting stored, so that must run first. The name Max asks for class
// MaxRuntime; an entry without a name text or a registered component is passed over for the next
// one.
std::shared_ptr<AdRuntimeBase> AdFactory::FindAvailable() {
    for (const auto& [name, entry] : State().sAllAds) {
        const std::string member(GameSettingNamesName(name));
        if (member.empty()) continue;
        std::unique_ptr<AdRuntimeBase> made = AssemblyHelper::CreateInstance<AdRuntimeBase>("Velqor.Ad." + member + ".Runtime",
                                                                                            member + "Runtime");
        if (!made) continue;
        std::shared_ptr<AdRuntimeBase> runtime = std::move(made);
        runtime->BindSettingData(*entry);
        return runtime;
    }
    return nullptr;
}

std::shared_ptr<AdRuntimeBase> AdFactory::dummyInstance() {
    auto& slot = State().sDummyInstance;
    if (!slot) slot = std::make_shared<DummyRuntime>();
    return slot;
}

std::shared_ptr<AdRuntimeBase> AdFactory::favourInstance() {
    auto& slot = State().sFavourInstance;
    if (!slot) slot = std::make_shared<FavourRuntime>();
    return slot;
}

const ExDictionary<GameSettingNames, std::shared_ptr<const GameSettingData>>& AdFactory::allAds() { return State().sAllAds; }

// A manager that still holds a runtime keeps it alive; later requests get a new one.
void AdFactory::Reset() {
    State().sAllAds.Clear();
    State().sDummyInstance.reset();
    State().sFavourInstance.reset();
}

} // namespace Lorq
