#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdInst.h"
#include "framework/ads/AdType.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

class AdImpressionData;
struct GameSettingData;

// The network-independent half of every ad runtime: one parameter string becomes a set of ad
// instances; each instance walks the life cycle of AdLifeStatus through a request queue drained
// one instance per frame; failed loads retry after growing delays; shows rotate over ready
// instances and end with exactly one result per accepted request.
//
// A concrete runtime supplies OnInit and its two instance classes, and forwards the network's
// notifications to the On... operations. Runtimes are owned through shared_ptr (by the ad
// manager); timers and network callbacks hold them weakly, so nothing reaches a runtime that is gone.
class AdRuntimeBase : public std::enable_shared_from_this<AdRuntimeBase> {
public:
    using InstProvider = std::function<std::shared_ptr<AdInst>()>;
    using ShowCallback = TvGameAction<AdErrorCode>;
    using OfferWallCallback = TvGameAction<OfferWallShowData>;
    using TypeHook = std::function<void(AdType)>;
    using ShownHook = std::function<void(const AdImpressionData*)>;

    static constexpr const char* kReInitTimer = "AdRuntimeReInit";
    static constexpr const char* kFallbackId = "custom_video_0001";
    // Creates the fallback rewarded video instance; set by the component that provides it.
    static inline InstProvider sFallbackProvider;

    AdRuntimeBase() = default;
    virtual ~AdRuntimeBase();
    AdRuntimeBase(const AdRuntimeBase&) = delete;
    AdRuntimeBase& operator=(const AdRuntimeBase&) = delete;

    // The vendor or test initialisation; ends in OnInitSuccess or OnInitError.
    virtual void OnInit() = 0;
    virtual InstProvider VideoProvider() = 0;
    virtual InstProvider FullProvider() = 0;
    virtual void SetOfferWallReady(bool pReady) { mOfferWallReady = pReady; }
    virtual bool isOfferWallReady() const { return mOfferWallReady; }
    virtual void ShowOfferWall(const std::shared_ptr<const AdShowParam>& /*pParam*/) {}

    // ---- used by the ad manager ----
    void Init(TypeHook pLoaded, ShownHook pShown, TypeHook pClose);
    // A non-empty value replaces the parameter string.
    void SetParam(const std::string& pParam);
    // Only the first binding counts: keeps the entry and takes its parameter 0.
    void BindSettingData(const GameSettingData& pData);
    void ParseParam();
    void Start();
    void UpdateFrame();
    bool HasAd(AdType pType);
    void ShowWithType(AdType pType, ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam);
    bool HasOfferWall() const { return isOfferWallReady(); }
    void ShowOfferWall(OfferWallCallback pCallback, const std::shared_ptr<const AdShowParam>& pParam);

    // ---- notifications from concrete runtimes and instances ----
    void OnInitSuccess();
    void OnInitError();
    void OnAdLoadSuccess(const std::string& pId);
    void OnAdLoadFailed(const std::string& pId);
    void OnAdShown();
    void OnAdClicked();
    void OnAdImpression(const AdImpressionData& pData);
    void OnAdReceivedReward();
    void OnAdClosed();
    void OnAdFailedToPlay();
    void OnAdExpire();
    void CheckCompleteShow();
    void FinishShow();
    void OnOfferWallClose(const OfferWallShowData& pData);

    // ---- lookups ----
    std::shared_ptr<AdInst> FindInst(const std::string& pId) const;
    bool Contains(const std::string& pId) const;
    std::string FirstVideoId() const;
    std::string FirstFullId() const;
    void AddInst(const InstProvider& pProvider, AdType pAdType, const std::vector<std::string>& pKeys);
    void AddInst(const std::shared_ptr<AdInst>& pInst);
    void AddHandleList(const std::shared_ptr<AdInst>& pInst, AdLifeStatus pStatus);
    void AddHandleList(const std::string& pId, AdLifeStatus pStatus);
    void SetShowIndex(AdType pType, int pIndex);
    int GetShowIndex(AdType pType) const;
    std::shared_ptr<AdInst> FindNextInst(AdType pType);

    const std::string& originalParam() const { return mOriginalParam; }
    const std::string& appKey() const { return mAppKey; }
    const std::vector<std::string>& rewardIds() const { return mAppParam1; }
    const std::vector<std::string>& fullIds() const { return mAppParam2; }
    const ExList<std::shared_ptr<AdInst>>& allInst() const { return mAllInst; }
    const std::shared_ptr<AdInst>& curShowInst() const { return mCurShowInst; }
    int queuedCount() const { return static_cast<int>(mRequesList.size()); }
    const GameSettingData* settingData() const { return mSettingData.get(); }

protected:
    ExDictionary<std::string, std::shared_ptr<AdInst>> mValideInst;
    ExList<std::shared_ptr<AdInst>> mAllInst;
    std::deque<std::shared_ptr<AdInst>> mRequesList;
    ExDictionary<AdType, int> mShowIndex;
    std::string mOriginalParam;
    std::string mAppKey;
    std::vector<std::string> mAppParam1;
    std::vector<std::string> mAppParam2;
    std::shared_ptr<const GameSettingData> mSettingData;
    std::shared_ptr<AdInst> mCurShowInst;
    TypeHook mOnAdLoadComplete;
    ShownHook mOnAdShown;
    TypeHook mOnAdClose;
    OfferWallCallback mOfferWallCallback;
    bool mOfferWallReady = false;

private:
    void LoadStep(AdInst& pInst);
    void LoadedStep(AdInst& pInst);
    void ReloadStep(const std::shared_ptr<AdInst>& pInst);
    void ShowStep(const std::shared_ptr<AdInst>& pInst);
    void ShowEndStep(const std::shared_ptr<AdInst>& pInst);
    // The instance a load notice names, or null when it must not change (unknown or showing).
    std::shared_ptr<AdInst> LoadNoticeTarget(const std::string& pId, const char* pWhat);
};

} // namespace Lorq
