/*
 * Forwards native requests to one adapter, which it fetches from AdapterHub when the module
 * reaches Init. Until then the pointer is null: actions do nothing, and queries return an empty
 * string or 0. Init also attaches the message handler, which brings a received advertising id back
 * through SetIdfa.
 */
#include "framework/platform/PluginManager.h"

#include "framework/platform/AdapterHub.h"
#include "framework/platform/DefaultNativeAdapter.h"
#include "framework/platform/PluginMessageHandler.h"

namespace Lorq {

void PluginManager::OnEvent(ModuleState pState) {
    // The other module states are ignored, so the adapter pointer is kept after Init and not
    // cleared here.
    if (pState != ModuleState::Init) return;
    // The adapter is set before the handler is attached, because SetIdfa drops an id that arrives
    // while the pointer is null.
    mAdapter = AdapterHub::AndroidAdapter();
    PluginMessageHandler::Attach();
}

void PluginManager::ShakePhone(std::int64_t pMills, int pAmplitude) {
    if (mAdapter) mAdapter->ShakePhone(pMills, pAmplitude);
}
void PluginManager::LongShakePhone() {
    if (mAdapter) mAdapter->LongShakePhone();
}
void PluginManager::ShakePhoneSequence(std::int64_t pMills, int pAmp, int pCount) {
    if (mAdapter) mAdapter->ShakePhoneSequence(pMills, pAmp, pCount);
}
void PluginManager::ShakeStop() {
    if (mAdapter) mAdapter->ShakeStop();
}
void PluginManager::SendEmail(const std::string& pTo, const std::string& pContent) {
    if (mAdapter) mAdapter->SendEmail(pTo, pContent);
}
// An empty result can mean that Init has not run or that the adapter itself returned nothing;
// adapter() tells the two apart. The same holds for the string queries below.
std::string PluginManager::GetLocation() { return mAdapter ? mAdapter->GetLocation() : ""; }
std::string PluginManager::GetLanguage() { return mAdapter ? mAdapter->GetLanguage() : ""; }
std::string PluginManager::GetBundleId() { return mAdapter ? mAdapter->GetBundleId() : ""; }
std::string PluginManager::GetTimeZone() { return mAdapter ? mAdapter->GetTimeZone() : ""; }
std::string PluginManager::GetVersionName() { return mAdapter ? mAdapter->GetVersionName() : ""; }
// Here 0 stands for a missing adapter.
int PluginManager::GetVersionCode() { return mAdapter ? mAdapter->GetVersionCode() : 0; }
std::string PluginManager::GetUDID() { return mAdapter ? mAdapter->GetUDID() : ""; }
std::string PluginManager::GetIdfa() { return mAdapter ? mAdapter->GetIdfa() : ""; }
// PluginMessageHandler checks an id's shape before calling this. The value is passed on as given,
// so other callers have to check their own.
void PluginManager::SetIdfa(const std::string& pIdfa) {
    if (mAdapter) mAdapter->SetIdfa(pIdfa);
}
std::string PluginManager::GetLaunchData() { return mAdapter ? mAdapter->GetLaunchData() : ""; }
void PluginManager::CallNative(PluginCmd pCmd) {
    if (mAdapter) mAdapter->CallNative(pCmd);
}
void PluginManager::CallNative(PluginCmd pCmd, int pParam1, int pParam2) {
    if (mAdapter) mAdapter->CallNative(pCmd, pParam1, pParam2);
}
std::string PluginManager::GetMacAddress() { return mAdapter ? mAdapter->GetMacAddress() : ""; }
void PluginManager::OpenMarket(const std::string& pId) {
    if (mAdapter) mAdapter->OpenMarket(pId);
}

} // namespace Lorq
