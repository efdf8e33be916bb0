/*
 * Supplies the fallback behaviour of a platform adapter: actions do nothing, and questions get
 * fixed, empty or engine-provided answers. GetUDID is the one method with logic of its own; it is
 * not virtual, and a platform takes part in it by overriding GetUdidInternal.
 */
#include "framework/platform/DefaultNativeAdapter.h"

#include "engine/platform/NativeHost.h"
#include "engine/platform/SystemInfo.h"
#include "framework/persistence/PersistHelper.h"

namespace Lorq {

void DefaultNativeAdapter::ShakePhone(std::int64_t, int) {}
void DefaultNativeAdapter::LongShakePhone() {}
void DefaultNativeAdapter::ShakePhoneSequence(std::int64_t, int, int) {}
void DefaultNativeAdapter::ShakeStop() {}
void DefaultNativeAdapter::SendEmail(const std::string&, const std::string&) {}
std::string DefaultNativeAdapter::GetLocation() { return ""; }
std::string DefaultNativeAdapter::GetLanguage() { return kDefaultLanguage; }
std::string DefaultNativeAdapter::GetBundleId() { return Eng::NativeHost::identity().bundleId; }
std::string DefaultNativeAdapter::GetTimeZone() { return kDefaultTimeZone; }
std::string DefaultNativeAdapter::GetVersionName() { return Eng::NativeHost::identity().versionName; }
int DefaultNativeAdapter::GetVersionCode() { return 1; }
std::string DefaultNativeAdapter::GetUdidInternal() { return ""; }
std::string DefaultNativeAdapter::GetIdfa() { return ""; }
// Only stores the value. GetIdfa in this class still answers with an empty string; an override has
// to read mIdfa itself.
void DefaultNativeAdapter::SetIdfa(const std::string& pIdfa) { mIdfa = pIdfa; }
std::string DefaultNativeAdapter::GetLaunchData() { return ""; }
void DefaultNativeAdapter::CallNative(PluginCmd) {}
void DefaultNativeAdapter::CallNative(PluginCmd, int, int) {}
std::string DefaultNativeAdapter::GetMacAddress() { return ""; }
void DefaultNativeAdapter::OpenMarket(const std::string&) {}

std::string DefaultNativeAdapter::GetUDID() {
    if (!mUUID.empty()) return mUUID;
    // The stored id comes before the platform's, so a device keeps its id even if the platform
    // later answers differently.
    if (std::string stored = PersistHelper::LoadUDID(); !stored.empty()) {
        mUUID = stored;
        return mUUID;
    }
    mUUID = GetUdidInternal();
    // Without an override GetUdidInternal returns an empty string, so the engine's identifier is
    // taken here.
    if (mUUID.empty()) mUUID = Eng::SystemInfo::deviceUniqueIdentifier();
    PersistHelper::SaveUDID(mUUID);
    return mUUID;
}

} // namespace Lorq
