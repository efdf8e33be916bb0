#pragma once
#include <string>

#include "framework/platform/DefaultNativeAdapter.h"

namespace Lorq {

// Asks the host's two plug-in classes and caches their answers for the process (an empty answer,
// or a version code of 0, is asked again next time).
class AndroidNativeAdapter : public DefaultNativeAdapter {
public:
    static constexpr const char* kDeviceUtil = "com.tovlin.plugin.DeviceUtil";
    static constexpr const char* kTovlinTool = "com.tovlin.plugin.TovlinTool";
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

    void ShakePhone(std::int64_t pMills, int pAmplitude) override;
    void LongShakePhone() override;
    void SendEmail(const std::string& pTo, const std::string& pContent) override;
    std::string GetLocation() override;
    std::string GetLanguage() override;
    std::string GetBundleId() override;
    std::string GetTimeZone() override;
    std::string GetVersionName() override;
    int GetVersionCode() override;
    std::string GetAndroidId();
    std::string GetMacAddress() override;
    std::string GetUdidInternal() override;
    // "" until the host has delivered the id (asking it the first time); the id afterwards.
    std::string GetIdfa() override;
    void OpenMarket(const std::string& pId) override;

    // Forgets the caches shared by all instances (a new process).
    static void ResetCaches();

private:
    static inline std::string sLang, sBundleId, sTimeZone, sVersionName, sAndroidId, sMacAddress, sLocation;
    static inline int sVersionCode = 0;
};

} // namespace Lorq
