#pragma once
#include <vector>

#include "framework/ads/AdRuntimeBase.h"
#include "framework/events/DelegateKey.h"

namespace Eng {
struct AdInfo;
}

namespace Lorq {

// The runtime that serves ads through the mediation SDK (on the desktop, Eng::AdSimulator): it
// initialises the SDK with the application key, keeps the SDK's user id in step with the
// framework's, supplies MaxRewardInst and MaxFullInst, and maps each SDK callback onto the
// base runtime's notifications. Component "Velqor.Ad.Max.Runtime".
class MaxRuntime : public AdRuntimeBase {
public:
    static constexpr const char* kComponent = "Velqor.Ad.Max.Runtime";
    static constexpr const char* kClassName = "MaxRuntime";
    static constexpr const char* kSdkVersion = "5.4.5";

    ~MaxRuntime() override;

    void OnInit() override;
    InstProvider VideoProvider() override;
    InstProvider FullProvider() override;

    void SetMaxUserId();
    void OnReceivedUsersId();

    // The impression record filled from the SDK's ad info.
    static AdImpressionData& FillImpression(const Eng::AdInfo& pInfo);

    bool mIsInit = false;

private:
    void Subscribe();
    std::vector<int> mSdkSubscriptions; // ids in the order of the SDK's callback lists
    DelegateKey mUserIdKey;
    bool mListensUserId = false;
};

} // namespace Lorq
