#include "framework/platform/SdkManager.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/EventId.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/AdapterHub.h"

namespace Lorq {

void SdkManager::OnEvent(ModuleState pState) {
    // On Dispose the event module goes in the same reset, listeners and all.
    if (pState != ModuleState::Init) return;
    mAllSdk.Clear();
    AddSdk(AdapterHub::Bugly());
    AddSdk(AdapterHub::Flurry());
    AddSdk(AdapterHub::Appsflyer());
    AddSdk(AdapterHub::Firebase());
    AddSdk(AdapterHub::Onesingal());
    AddSdk(AdapterHub::Weixin());
    mCount = mAllSdk.Count();
    TovlinApp::isOrganic = PersistHelper::GetInt(kOrganicKey) == 0;
    Listen();
}

void SdkManager::Listen() {
    EventManager* events = TovlinApp::Event();
    events->Add(EventId::kReceiveOneSignalUserId, this, &SdkManager::OnReceiveOneSignalUserId);
    events->Add(EventId::kAppsflyerConversion, this, &SdkManager::OnReceiveAppsflyer);
    events->Add(EventId::kPushOpen, this, &SdkManager::OnReceiveOneSignalPushOpen);
}

void SdkManager::AddSdk(IBaseSdk* pSdk) {
    // Adapters that are absent arrive as null and are dropped here, which lets the loops
    // dereference entries unchecked.
    if (pSdk) mAllSdk.Add(pSdk);
}

void SdkManager::Init() {
    // Enter returns true when the lock is already held. The lock goes by name, not by instance, so
    // a rebuilt list is not initialised again.
    if (BoolLock::Enter(kInitLock)) return;
    for (int i = 0; i < mCount && i < mAllSdk.Count(); ++i) mAllSdk[i]->Init();
}

void SdkManager::TrackEvent(const std::string& pName) {
    if (pName.empty()) return;
    for (int i = 0; i < mCount && i < mAllSdk.Count(); ++i)
        if (auto* sdk = dynamic_cast<IStatisticSdk*>(mAllSdk[i])) sdk->TrackEvent(pName);
}

void SdkManager::TrackEvent(const std::string& pName, const std::string& pJsonStr) {
    if (pName.empty()) return;
    for (int i = 0; i < mCount && i < mAllSdk.Count(); ++i)
        if (auto* sdk = dynamic_cast<IStatisticSdk*>(mAllSdk[i])) sdk->TrackEvent(pName, pJsonStr);
}

void SdkManager::TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic) {
    if (pName.empty()) return;
    for (int i = 0; i < mCount && i < mAllSdk.Count(); ++i)
        if (auto* sdk = dynamic_cast<IStatisticSdk*>(mAllSdk[i])) sdk->TrackEvent(pName, pDic);
}

IStatisticSdk* SdkManager::GetEvent(GameSettingNames pName) const {
    if (pName == GameSettingNames::FireBase) return AdapterHub::Firebase();
    if (pName == GameSettingNames::Appsflyer) return AdapterHub::Appsflyer();
    return nullptr;
}

ILoginSdk* SdkManager::GetLogin(GameSettingNames) const { return nullptr; }
IShareSdk* SdkManager::GetShare(GameSettingNames) const { return nullptr; }

IConversionSdk* SdkManager::GetConversion(GameSettingNames pName) const {
    if (pName != GameSettingNames::Appsflyer) return nullptr;
    // Casts across from the statistic interface to another one of the same adapter; null stays
    // null.
    return dynamic_cast<IConversionSdk*>(AdapterHub::Appsflyer());
}

std::string SdkManager::GetAppsflyerId() const {
    auto* id = dynamic_cast<IIdSdk*>(AdapterHub::Appsflyer());
    return id ? id->GetId() : std::string();
}

void SdkManager::SetTag(const std::string& pTag) {
    if (auto* tag = dynamic_cast<ITagSdk*>(AdapterHub::Onesingal())) tag->SetTag(pTag);
}

void SdkManager::OnReceiveOneSignalUserId(const std::string& pId) { onReceiveOneSignalUserId.Invoke(pId); }

void SdkManager::OnReceiveOneSignalPushOpen() { TovlinApp::isPushOpen = true; }

void SdkManager::OnReceiveAppsflyer(const std::string& pContent) {
    // Refreshed before the callback so that its receivers already read the current flag.
    TovlinApp::isOrganic = PersistHelper::GetInt(kOrganicKey) == 0;
    onAppsflyerCallback.Invoke(pContent);
}

} // namespace Lorq
