#pragma once
#include <memory>

#include "framework/base/ExDictionary.h"

namespace Lorq {

class AdRuntimeBase;
struct GameSettingData;
enum class GameSettingNames : int;

// Chooses the installed ad runtime: the first ad entry of the settings whose runtime component
// ("Velqor.Ad.<Name>.Runtime", class <Name>Runtime) is registered, else the placeholder runtime.
class AdFactory {
public:
    static std::shared_ptr<AdRuntimeBase> FindInstallRuntime();
    static void LoadRuntimeSetting();
    static std::shared_ptr<AdRuntimeBase> FindAvailable();

    static std::shared_ptr<AdRuntimeBase> dummyInstance();
    static std::shared_ptr<AdRuntimeBase> favourInstance();

    // The ad entries by name, in settings order.
    static const ExDictionary<GameSettingNames, std::shared_ptr<const GameSettingData>>& allAds();

    // Forgets the entries and the two shared runtimes (a new process).
    static void Reset();
};

} // namespace Lorq
