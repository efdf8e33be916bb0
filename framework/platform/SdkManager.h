#pragma once
#include <map>
#include <string>

#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/events/TvGameAction.h"
#include "framework/platform/GameSettingData.h"
#include "framework/platform/IBaseSdk.h"

namespace Lorq {

// Owns the installed SDK adapters (found by AdapterHub): initialises them once per process, fans
// statistic events out to every statistic SDK, answers attribution questions and turns the
// adapters' framework events into the facade's flags. Without adapters every call is a no-op.
class SdkManager : public TvGameModule {
public:
    static constexpr const char* kInitLock = "TovlinSDKInit";
    static constexpr const char* kOrganicKey = "AppsFlyerOrganicKey";

    void OnEvent(ModuleState pState) override;
    void AddSdk(IBaseSdk* pSdk);
    // Runs each registered adapter's Init, once per process.
    void Init();

    void TrackEvent(const std::string& pName);
    void TrackEvent(const std::string& pName, const std::string& pJsonStr);
    void TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic);

    IStatisticSdk* GetEvent(GameSettingNames pName) const;
    ILoginSdk* GetLogin(GameSettingNames pName) const;
    IShareSdk* GetShare(GameSettingNames pName) const;
    IConversionSdk* GetConversion(GameSettingNames pName) const;
    // The AppsFlyer device id, or empty without an AppsFlyer adapter that has one.
    std::string GetAppsflyerId() const;
    void SetTag(const std::string& pTag);

    void OnReceiveOneSignalUserId(const std::string& pId);
    void OnReceiveOneSignalPushOpen();
    void OnReceiveAppsflyer(const std::string& pContent);

    int count() const { return mCount; }
    const ExList<IBaseSdk*>& allSdk() const { return mAllSdk; }

    TvGameAction<std::string> onReceiveOneSignalUserId;
    TvGameAction<std::string> onAppsflyerCallback;

private:
    void Listen();

    // Adapters are owned by AdapterHub for the whole process.
    ExList<IBaseSdk*> mAllSdk{10};
    int mCount = 0;
};

} // namespace Lorq
