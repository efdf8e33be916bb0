/*
 * Connects the game's ad requests to one runtime and republishes its notices as events. On Init
 * the runtime is chosen, hooked up and added to the frame updates; starting it is left to
 * StartInit. Show requests are passed on with their callback, and then depend on AdUpdate, where
 * the runtime works through its queue. The hooks capture this manager, so they are removed before
 * it dies or changes runtime.
 */
#include "framework/ads/AdManager.h"

#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdFactory.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

AdManager::~AdManager() {
    // A runtime shared with a later manager (the placeholder) must not call back into this one.
    if (mRuntime) mRuntime->Init(nullptr, nullptr, nullptr);
}

void AdManager::OnEvent(ModuleState pState) {
    if (pState != ModuleState::Init) return;
    mRuntime = AdFactory::FindInstallRuntime();
    // Hooks go in before the runtime is driven or started, so its first notice already reaches
    // this manager.
    SetCallback();
    mUpdateKey = TovlinApp::Mono()->update().Add([this] { AdUpdate(); });
}

void AdManager::AdUpdate() {
    if (mRuntime) mRuntime->UpdateFrame();
}

void AdManager::SetCallback() {
    if (!mRuntime) return;
    mRuntime->Init([this](AdType pType) { AdLoaded(pType); }, [this](const AdImpressionData* pData) { AdShown(pData); },
                   [this](AdType pType) { AdClose(pType); });
}

void AdManager::StartInit(const std::string& pKey) {
    if (!mRuntime) {
        TLogger::Error("Can Not Found Ad");
        return;
    }
    // Enter returns true when the lock is already held, so a second call changes nothing. The
    // runtime is checked first, so a call without one does not use up the lock.
    if (BoolLock::Enter(kInitLock)) return;
    // An empty key leaves the parameters bound from the settings in place.
    mRuntime->SetParam(pKey);
    mRuntime->Start();
}

bool AdManager::HasFull() const { return mRuntime && mRuntime->HasAd(AdType::Full); }
bool AdManager::HasVideo() const { return mRuntime && mRuntime->HasAd(AdType::Reward); }
bool AdManager::HasOfferWall() const { return mRuntime && mRuntime->isOfferWallReady(); }

void AdManager::ShowFull(ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam) {
    Show(AdType::Full, std::move(pCallback), std::move(pParam));
}

void AdManager::ShowVideo(ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam) {
    Show(AdType::Reward, std::move(pCallback), std::move(pParam));
}

void AdManager::Show(AdType pType, ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam) {
    if (!mRuntime) {
        InvokeCallback(pCallback, AdErrorCode::NoInst);
        return;
    }
    mRuntime->ShowWithType(pType, std::move(pCallback), std::move(pParam));
}

void AdManager::ShowOfferWall(OfferWallCallback pCallback, std::shared_ptr<const AdShowParam> pParam) {
    if (!mRuntime) {
        // Without a runtime nothing would ever close the wall, so the error answer is given at
        // once.
        OfferWallShowData data;
        data.isError = true;
        pCallback.Invoke(data);
        return;
    }
    mRuntime->ShowOfferWall(std::move(pCallback), pParam);
}

void AdManager::InvokeCallback(ShowCallback& pCallback, AdErrorCode pCode) {
    if (pCallback.IsEmpty()) return;
    TLogger::Guard([&] { pCallback.Invoke(pCode); });
}

void AdManager::AdShown(const AdImpressionData* pData) {
    if (adSuccessShown) TLogger::Guard([&] { adSuccessShown.Invoke(pData); });
}

void AdManager::AdLoaded(AdType pType) {
    if (adLoaded) TLogger::Guard([&] { adLoaded.Invoke(pType); });
}

void AdManager::AdClose(AdType pType) {
    if (adClose) TLogger::Guard([&] { adClose.Invoke(pType); });
}

void AdManager::UseDummy() {
    // The old runtime may live on in the factory, and its notices must no longer reach this
    // manager.
    if (mRuntime) mRuntime->Init(nullptr, nullptr, nullptr);
    mRuntime = AdFactory::dummyInstance();
    SetCallback();
    StartInit(AdAssistData::kDummyAppKey);
}

void AdManager::UseFavour() {
    if (mRuntime) mRuntime->Init(nullptr, nullptr, nullptr);
    mRuntime = AdFactory::favourInstance();
    SetCallback();
    StartInit(AdAssistData::kFavourAppKey);
}

} // namespace Lorq
