/*
 * Forwards the base adapter's questions and actions to static methods of the Android host. String
 * answers pass through Cached into static fields shared by all instances, while the device id and
 * the advertising id live in the base class's per-instance fields. GetUdidInternal is the step
 * that the base's GetUDID calls when it has no stored id.
 */
#include "framework/platform/AndroidNativeAdapter.h"

#include "engine/base/Log.h"
#include "engine/platform/NativeHost.h"
#include "engine/platform/UrlOpener.h"
#include "framework/base/TLogger.h"
#include "framework/platform/PluginMessageHandler.h"

namespace Lorq {

using Host = Eng::NativeHost;

namespace {
// Asks the host while the cache is empty.
std::string Cached(std::string& pCache, const char* pMethod) {
    // pCache is a reference to one of the static fields, so an answer obtained by one instance
    // serves the others too.
    if (pCache.empty()) pCache = Host::CallStaticString(AndroidNativeAdapter::kDeviceUtil, pMethod);
    return pCache;
}

// Package ids are dotted names; anything else would change the store address.
bool IsPackageId(const std::string& pId) {
    // "com.abc.my_app" passes, while "abc&x=1" fails: its "&" would start a second query parameter
    // in the store link.
    if (pId.empty() || pId.size() > 255) return false;
    for (char c : pId)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_')) return false;
    return true;
}
} // namespace

void AndroidNativeAdapter::ShakePhone(std::int64_t pMills, int pAmplitude) {
    Host::CallStatic(kTovlinTool, "ShakePhone", {pMills, pAmplitude});
}

// 30 is passed as both duration and amplitude.
void AndroidNativeAdapter::LongShakePhone() { ShakePhone(30, 30); }

void AndroidNativeAdapter::SendEmail(const std::string& pTo, const std::string& pContent) {
    Host::CallStatic(kTovlinTool, "OpenEmail", {pTo, pContent});
}

std::string AndroidNativeAdapter::GetLocation() { return Cached(sLocation, "StartLocation"); }
std::string AndroidNativeAdapter::GetLanguage() { return Cached(sLang, "GetLanguage"); }
std::string AndroidNativeAdapter::GetBundleId() { return Cached(sBundleId, "GetBundleID"); }
std::string AndroidNativeAdapter::GetTimeZone() { return Cached(sTimeZone, "GetTimeZone"); }
std::string AndroidNativeAdapter::GetVersionName() { return Cached(sVersionName, "GetVersionName"); }
std::string AndroidNativeAdapter::GetAndroidId() { return Cached(sAndroidId, "GetAndroidId"); }
std::string AndroidNativeAdapter::GetMacAddress() { return Cached(sMacAddress, "GetMacAddress"); }

int AndroidNativeAdapter::GetVersionCode() {
    // 0 doubles as the mark for "not asked yet".
    if (sVersionCode == 0) sVersionCode = Host::CallStaticInt(kDeviceUtil, "GetVersionCode");
    return sVersionCode;
}

std::string AndroidNativeAdapter::GetUdidInternal() {
    // Nothing is cached at this level: each direct call asks the host again and overwrites mUUID.
    // Going through GetUDID avoids the repeated call.
    mUUID = Host::CallStaticString(kDeviceUtil, "GetUUID");
    // Only the masked form of the id goes to the log.
    Eng::Log::Info("ZK___mUUID " + PluginMessageHandler::MaskId(mUUID));
    return mUUID;
}

std::string AndroidNativeAdapter::GetIdfa() {
    if (!mIdfa.empty()) return mIdfa;
    // This call gives back no value. The id reaches mIdfa through SetIdfa, so callers must accept
    // an empty string and ask again later.
    Host::CallStatic(kDeviceUtil, "GetGAID");
    return "";
}

void AndroidNativeAdapter::OpenMarket(const std::string& pId) {
    if (!IsPackageId(pId)) {
        TLogger::Error("OpenMarket: \"" + pId + "\" is not a package id");
        return;
    }
    Eng::UrlOpener::Open(std::string(kStorePage) + pId);
}

// mUUID and mIdfa belong to each instance and are not touched here.
void AndroidNativeAdapter::ResetCaches() {
    sLang.clear();
    sBundleId.clear();
    sTimeZone.clear();
    sVersionName.clear();
    sAndroidId.clear();
    sMacAddress.clear();
    sLocation.clear();
    sVersionCode = 0;
}

} // namespace Lorq
