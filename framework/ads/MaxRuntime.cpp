/*
 * Connects the SDK's static callback lists to the notifications of the base runtime. The first
 * OnInit subscribes thirteen handlers and a listener for the user id, then hands the SDK its key
 * and user id and starts it; the initialised callback leads to OnInitSuccess, and load and show
 * callbacks arrive the same way. Subscribe and the destructor share mSdkSubscriptions and must
 * agree on its order. Handlers hold the runtime weakly, so a callback arriving late changes
 * nothing.
 */
#include "framework/ads/MaxRuntime.h"

#include <fmt/format.h>

#include "engine/ads/AdSimulator.h"
#include "framework/ads/AdImpressionData.h"
#include "framework/ads/MaxFullInst.h"
#include "framework/ads/MaxRewardInst.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/TLogger.h"
#include "framework/events/EventManager.h"

namespace Lorq {

using Sdk = Eng::AdSimulator;

MaxRuntime::~MaxRuntime() {
    // The SDK outlives runtimes; every handler also holds the runtime only weakly.
    if (mSdkSubscriptions.size() != 13) return;
    // Ids are taken in the order Subscribe pushed them. A new subscription needs its removal at
    // the same place and a higher count in the test above; a runtime that never subscribed has
    // none and returns there.
    int i = 0;
    Sdk::onSdkInitialized.Remove(mSdkSubscriptions[i++]);
    Sdk::onInterstitialLoaded.Remove(mSdkSubscriptions[i++]);
    Sdk::onInterstitialLoadFailed.Remove(mSdkSubscriptions[i++]);
    Sdk::onInterstitialDisplayFailed.Remove(mSdkSubscriptions[i++]);
    Sdk::onInterstitialHidden.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedLoaded.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedLoadFailed.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedDisplayFailed.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedDisplayed.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedClicked.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedHidden.Remove(mSdkSubscriptions[i++]);
    Sdk::onRewardedReceivedReward.Remove(mSdkSubscriptions[i++]);
    Sdk::onAdRevenuePaid.Remove(mSdkSubscriptions[i++]);
}

AdImpressionData& MaxRuntime::FillImpression(const Eng::AdInfo& pInfo) {
    AdImpressionData& data = AdImpressionData::instance();
    data.SetRevalue(fmt::format("{}", pInfo.revenue));
    data.SetNetworkName(pInfo.networkName);
    data.SetPlacementId(pInfo.networkPlacement);
    data.SetUnitId(pInfo.adUnitIdentifier);
    return data;
}

void MaxRuntime::Subscribe() {
    // Needs a runtime already owned by a shared_ptr; otherwise the pointer is empty and no wrapped
    // handler would act.
    std::weak_ptr<AdRuntimeBase> weak = weak_from_this();
    // Each handler reaches the runtime only while it is alive.
    auto on = [weak](auto pAction) {
        return [weak, pAction](const auto&... pArgs) {
            // The locked pointer also keeps the runtime alive until the action returns.
            if (auto runtime = weak.lock()) pAction(*runtime, pArgs...);
        };
    };
    using Info = Eng::AdInfo;
    using Err = Eng::AdErrorInfo;
    using Id = std::string;
    auto& s = mSdkSubscriptions;
    s.push_back(Sdk::onSdkInitialized.Add(on([](AdRuntimeBase& r) { r.OnInitSuccess(); })));
    s.push_back(Sdk::onInterstitialLoaded.Add(on([](AdRuntimeBase& r, const Id& id, const Info&) { r.OnAdLoadSuccess(id); })));
    s.push_back(Sdk::onInterstitialLoadFailed.Add(on([](AdRuntimeBase& r, const Id& id, const Err&) { r.OnAdLoadFailed(id); })));
    s.push_back(Sdk::onInterstitialDisplayFailed.Add(on([](AdRuntimeBase& r, const Id&, const Err&, const Info&) { r.OnAdExpire(); })));
    // No displayed, clicked or reward callback is subscribed for interstitials, so hiding one
    // stands for a full show: reward and impression are reported first, the close last.
    s.push_back(Sdk::onInterstitialHidden.Add(on([](AdRuntimeBase& r, const Id&, const Info& info) {
        r.OnAdReceivedReward();
        r.OnAdImpression(FillImpression(info));
        r.OnAdClosed();
    })));
    s.push_back(Sdk::onRewardedLoaded.Add(on([](AdRuntimeBase& r, const Id& id, const Info&) { r.OnAdLoadSuccess(id); })));
    s.push_back(Sdk::onRewardedLoadFailed.Add(on([](AdRuntimeBase& r, const Id& id, const Err&) { r.OnAdLoadFailed(id); })));
    s.push_back(Sdk::onRewardedDisplayFailed.Add(on([](AdRuntimeBase& r, const Id&, const Err&, const Info&) { r.OnAdFailedToPlay(); })));
    s.push_back(Sdk::onRewardedDisplayed.Add(on([](AdRuntimeBase& r, const Id&, const Info&) { r.OnAdShown(); })));
    s.push_back(Sdk::onRewardedClicked.Add(on([](AdRuntimeBase& r, const Id&, const Info&) { r.OnAdClicked(); })));
    s.push_back(Sdk::onRewardedHidden.Add(on([](AdRuntimeBase& r, const Id&, const Info&) { r.OnAdClosed(); })));
    s.push_back(Sdk::onRewardedReceivedReward.Add(on([](AdRuntimeBase& r, const Id&, const std::string&, const Info& info) {
        r.OnAdImpression(FillImpression(info));
        r.OnAdReceivedReward();
    })));
    // Does nothing, but supplies the thirteenth id the destructor expects.
    s.push_back(Sdk::onAdRevenuePaid.Add([](const Id&, const Info&) {}));
}

// Can run again: callbacks are then not doubled, while the key, the user id and the start are sent
// anew.
void MaxRuntime::OnInit() {
    if (!mIsInit) {
        mIsInit = true;
        Subscribe();
        std::weak_ptr<AdRuntimeBase> weak = weak_from_this();
        mUserIdKey = TovlinApp::Event()->Add(EventId::kReceivedUserId, [weak] {
            if (auto runtime = weak.lock()) static_cast<MaxRuntime&>(*runtime).OnReceivedUsersId();
        });
        // Set before SetMaxUserId below, which drops the listener at once when the user id is
        // already known.
        mListensUserId = true;
    }
    TLogger::Ad("MAX " + std::string(kSdkVersion) + " init");
    Sdk::SetSdkKey(mAppKey);
    SetMaxUserId();
    Sdk::InitializeSdk();
}

// With no id yet the listener stays and calls back here through OnReceivedUsersId; the first id
// sent to the SDK ends the listening.
void MaxRuntime::SetMaxUserId() {
    if (TovlinApp::userId.empty()) return;
    Sdk::SetUserId(TovlinApp::userId);
    if (mListensUserId) {
        mListensUserId = false;
        TovlinApp::Event()->Remove(EventId::kReceivedUserId, mUserIdKey);
    }
}

void MaxRuntime::OnReceivedUsersId() { SetMaxUserId(); }

AdRuntimeBase::InstProvider MaxRuntime::VideoProvider() {
    return [] { return std::make_shared<MaxRewardInst>(); };
}

AdRuntimeBase::InstProvider MaxRuntime::FullProvider() {
    return [] { return std::make_shared<MaxFullInst>(); };
}

} // namespace Lorq
