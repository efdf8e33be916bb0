/*
 * Keeps one ad unit's status, result flags, error and pending show request. The runtime moves the
 * status and adds flags as notices arrive, then CallShowEnd hands the error to the requester.
 * Retry delays advance separately and survive ResetState.
 */
#include "framework/ads/AdInst.h"

#include "framework/base/TLogger.h"

namespace Lorq {

void AdInst::OnBorn(const std::shared_ptr<AdRuntimeBase>& pRuntime, AdType pType, std::string pId) {
    mRuntime = pRuntime;
    curAdType = pType;
    id = std::move(pId);
    mLifeStatus = AdLifeStatus::None;
    ResetState();
}

bool AdInst::ChangeStatus(AdLifeStatus pStatus) {
    if (mLifeStatus == pStatus) return false;
    mLifeStatus = pStatus;
    return true;
}

void AdInst::ResetState() {
    mErrorCode = AdErrorCode::None;
    mShowResult = AdShowResult::None;
}

void AdInst::StandardResult() {
    mShowResult = AdShowResult::Shown | AdShowResult::Clicked | AdShowResult::ReceivedReward | AdShowResult::Closed |
        AdShowResult::Impression;
}

AdInst* AdInst::SetCallback(ShowCallback pCallback) {
    mShowCallback = std::move(pCallback);
    return this;
}

AdInst* AdInst::SetParam(std::shared_ptr<const AdShowParam> pParam) {
    mShowParam = std::move(pParam);
    return this;
}

void AdInst::CallShowEnd() {
    // Emptied before the call, so a new callback or parameter set from inside it is not wiped
    // afterwards.
    ShowCallback callback = std::move(mShowCallback);
    mShowCallback.Clear();
    mShowParam.reset();
    try {
        callback.Invoke(mErrorCode);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    } catch (...) {
        TLogger::LogEx(std::current_exception(), "");
    }
}

float AdInst::nextReloadTime() {
    if (mAdReloadTime.empty()) return 15;
    // With the four default delays, the fifth call finds index 4, steps back to 3 and returns 15
    // again.
    if (mReLoadIndex >= static_cast<int>(mAdReloadTime.size())) mReLoadIndex = static_cast<int>(mAdReloadTime.size()) - 1;
    return mAdReloadTime[static_cast<std::size_t>(mReLoadIndex++)];
}

} // namespace Lorq
