#pragma once
#include <cstdint>
#include <string>

#include "framework/platform/PluginCmd.h"

namespace Lorq {

// Answers the framework's questions about the device and performs native actions. This base gives
// safe answers without native code; platform adapters override what their host offers.
class DefaultNativeAdapter {
public:
    static constexpr const char* kDefaultLanguage = "ZH-CN";
    static constexpr const char* kDefaultTimeZone = "Asia/Shanghai";

    virtual ~DefaultNativeAdapter() = default;

    virtual void ShakePhone(std::int64_t pMills, int pAmplitude);
    virtual void LongShakePhone();
    virtual void ShakePhoneSequence(std::int64_t pMills, int pAmp, int pCount);
    virtual void ShakeStop();
    virtual void SendEmail(const std::string& pTo, const std::string& pContent);
    virtual std::string GetLocation();
    virtual std::string GetLanguage();
    virtual std::string GetBundleId();
    virtual std::string GetTimeZone();
    virtual std::string GetVersionName();
    virtual int GetVersionCode();
    virtual std::string GetUdidInternal();
    virtual std::string GetIdfa();
    virtual void SetIdfa(const std::string& pIdfa);
    virtual std::string GetLaunchData();
    virtual void CallNative(PluginCmd pCmd);
    virtual void CallNative(PluginCmd pCmd, int pParam1, int pParam2);
    virtual std::string GetMacAddress();
    virtual void OpenMarket(const std::string& pId);

    // The device's id: the stored one, else the platform's, else the engine's; the first id longer
    // than 10 characters ever obtained is stored for good.
    std::string GetUDID();

protected:
    std::string mUUID;
    std::string mIdfa;
};

} // namespace Lorq
