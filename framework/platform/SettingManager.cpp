#include "framework/platform/SettingManager.h"

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/AtomicFile.h"
#include "engine/json/JsonError.h"
#include "framework/base/TLogger.h"
#include "framework/base/TvGameException.h"

namespace Lorq {

void SettingManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) LoadLocalData();
}

void SettingManager::UseSettingsFile(const std::string& pPath) { sSettingsFile = pPath; }

void SettingManager::LoadLocalData() {
    mPersistObj = std::make_shared<GameSettingsObject>();
    mSource.clear();
    std::string file = sSettingsFile;
    if (file.empty())
        if (const char* env = std::getenv(kEnvSettings); env && *env) file = env;
    try {
        std::string text, error;
        std::string source;
        if (!file.empty()) {
            if (!Eng::AtomicFile::ReadAll(file, text, error)) {
                TLogger::Error("Settings file " + file + " cannot be read (" + error + "); running without ads and SDKs");
                return;
            }
            source = file;
        } else {
            auto asset = Eng::Resources::LoadText(GameSettingsObject::kSettingSaveName, &error);
            if (!asset) {
                TLogger::Error("Can Not Find VelqorSetting In Resources");
                return;
            }
            text = asset->text();
            source = Eng::Resources::bundlePath() + ":" + GameSettingsObject::kSettingSaveName;
        }
        try {
            mPersistObj = GameSettingsObject::Parse(text);
            mSource = source;
            // Read, but naming no ad network: the game would show no ads and nobody would know why.
            if (mPersistObj->ad().empty())
                TLogger::Error("Settings " + source + ": no ad network is configured (\"allSetting\" has no entry of group \"Ad\"); " +
                               "ads use the placeholder, which never loads one");
        } catch (const Eng::JsonError& e) {
            TLogger::Error("Settings " + source + ": " + e.what() + "; running without ads and SDKs");
        }
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "Can Not Load KelqorMobile");
    }
}

std::shared_ptr<const GameSettingData> SettingManager::GetData(GameSettingNames pName) const { return mPersistObj->GetSettingData(pName); }

bool SettingManager::IsAd(GameSettingNames pName) {
    return pName == GameSettingNames::Max || pName == GameSettingNames::IronSource || pName == GameSettingNames::Mopub;
}

} // namespace Lorq
