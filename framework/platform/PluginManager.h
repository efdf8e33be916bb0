#pragma once
#include <cstdint>
#include <string>

#include "framework/base/TvGameModule.h"
#include "framework/platform/PluginCmd.h"

namespace Lorq {

class DefaultNativeAdapter;

// The door to the native side: every call goes to the native adapter chosen at Init, so callers
// never depend on the platform. Messages from the host arrive through the root object's receivers
// and PluginMessageHandler.
class PluginManager : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override;

    void ShakePhone(std::int64_t pMills, int pAmplitude);
    void LongShakePhone();
    void ShakePhoneSequence(std::int64_t pMills, int pAmp, int pCount);
    void ShakeStop();
    void SendEmail(const std::string& pTo, const std::string& pContent);
    std::string GetLocation();
    std::string GetLanguage();
    std::string GetBundleId();
    std::string GetTimeZone();
    std::string GetVersionName();
    int GetVersionCode();
    std::string GetUDID();
    std::string GetIdfa();
    void SetIdfa(const std::string& pIdfa);
    std::string GetLaunchData();
    void CallNative(PluginCmd pCmd);
    void CallNative(PluginCmd pCmd, int pParam1, int pParam2);
    std::string GetMacAddress();
    void OpenMarket(const std::string& pId);
    void ShowDebugInfo() {}

    // Null until Init.
    DefaultNativeAdapter* adapter() const { return mAdapter; }

private:
    DefaultNativeAdapter* mAdapter = nullptr; // owned by AdapterHub for the whole process
};

} // namespace Lorq
