#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdType.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

class AdRuntimeBase;

// One ad unit of a runtime and its place in the load/show life cycle. Concrete instances supply
// Load and Show and report back through their runtime's notifications.
class AdInst : public std::enable_shared_from_this<AdInst> {
public:
    using ShowCallback = TvGameAction<AdErrorCode>;

    AdInst() = default;
    virtual ~AdInst() = default;
    AdInst(const AdInst&) = delete;
    AdInst& operator=(const AdInst&) = delete;

    virtual void Load() = 0;
    virtual void Show() = 0;
    // Ready to show; vendor instances ask the network.
    virtual bool HasAd() { return mLifeStatus == AdLifeStatus::Loaded; }

    void OnBorn(const std::shared_ptr<AdRuntimeBase>& pRuntime, AdType pType, std::string pId);
    // False when the status is already pStatus.
    bool ChangeStatus(AdLifeStatus pStatus);
    void AddResult(AdShowResult pFlag) { mShowResult = mShowResult | pFlag; }
    void ResetState();
    // Shown | Clicked | ReceivedReward | Closed | Impression.
    void StandardResult();
    void SetError(AdErrorCode pCode) { mErrorCode = pCode; }
    AdInst* SetCallback(ShowCallback pCallback);
    AdInst* SetParam(std::shared_ptr<const AdShowParam> pParam);
    // Takes the stored callback and calls it once with the current error (exceptions logged).
    void CallShowEnd();
    void ResetReloadTime() { mReLoadIndex = 0; }
    // The delay before the next retry: 5, 10, 12, then 15 seconds for ever.
    float nextReloadTime();

    bool isNeedLoad() const { return mLifeStatus == AdLifeStatus::LoadIn; }
    bool isNeedReLoad() const { return mLifeStatus == AdLifeStatus::ReLoadIn; }
    bool isNeedLoadEnd() const { return mLifeStatus == AdLifeStatus::LoadEnd; }
    bool isNeedShow() const { return mLifeStatus == AdLifeStatus::ShowIn; }
    bool isNeedShowEnd() const { return mLifeStatus == AdLifeStatus::ShowEnd; }
    bool isNormalClose() const { return HasFlag(mShowResult, AdShowResult::Closed); }
    bool isRewardClose() const { return HasFlag(mShowResult, AdShowResult::ReceivedReward | AdShowResult::Impression) && isNormalClose(); }

    // The owning runtime, or null once it is gone.
    std::shared_ptr<AdRuntimeBase> runtime() const { return mRuntime.lock(); }
    bool hasCallback() const { return !mShowCallback.IsEmpty(); }
    const std::shared_ptr<const AdShowParam>& showParam() const { return mShowParam; }

    std::string id;
    AdType curAdType = AdType::Reward;
    AdLifeStatus mLifeStatus = AdLifeStatus::None;
    AdErrorCode mErrorCode = AdErrorCode::None;
    AdShowResult mShowResult = AdShowResult::None;
    std::vector<float> mAdReloadTime{5, 10, 12, 15};
    int mReLoadIndex = 0;

protected:
    std::weak_ptr<AdRuntimeBase> mRuntime;

private:
    ShowCallback mShowCallback;
    std::shared_ptr<const AdShowParam> mShowParam;
};

} // namespace Lorq
