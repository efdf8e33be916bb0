#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/base/TvGameModule.h"
#include "framework/platform/GameSettingsObject.h"
#include "framework/platform/ISettingManager.h"

namespace Lorq {

// Loads the settings resource "VelqorSetting" once and answers the game's identity, the
// component entries and the ad entries.
//
// Where the settings come from, first match: the file given to UseSettingsFile (the game's
// --settings flag), the file named by $LORQ_SETTINGS, the resource packed into the built-in
// bundles. A file that is missing, unreadable or malformed is reported in one error line naming the
// file and the field; the game then runs on the defaults with no entries (placeholder ads, no SDKs).
class SettingManager : public TvGameModule, public ISettingManager {
public:
    static constexpr const char* kEnvSettings = "LORQ_SETTINGS";

    int priority() const override { return ModulePriorityId::kMiddle; }
    void OnEvent(ModuleState pState) override;
    void LoadLocalData();

    const GameSettingBaseData& Game() const override { return mPersistObj->game; }
    std::shared_ptr<const GameSettingData> GetData(GameSettingNames pName) const override;
    const std::vector<std::shared_ptr<const GameSettingData>>& Ad() override { return mPersistObj->ad(); }
    static bool IsAd(GameSettingNames pName);

    const GameSettingsObject& settings() const { return *mPersistObj; }
    // Where the settings were read from ("" for the defaults).
    const std::string& source() const { return mSource; }

    // A settings file that overrides the packed resource (empty: none). Takes effect at the next load.
    static void UseSettingsFile(const std::string& pPath);
    static const std::string& settingsFile() { return sSettingsFile; }

private:
    static inline std::string sSettingsFile;
    std::shared_ptr<GameSettingsObject> mPersistObj = std::make_shared<GameSettingsObject>();
    std::string mSource;
};

} // namespace Lorq
