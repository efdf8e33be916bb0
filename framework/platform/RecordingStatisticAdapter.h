#pragma once
#include <map>
#include <string>

#include "framework/platform/IBaseSdk.h"
#include "framework/platform/RecordingSdkAdapter.h"

namespace Lorq {

// A recording stand-in for a statistics SDK: events, purchases and attribution data are recorded.
class RecordingStatisticAdapter : public RecordingSdkAdapter, public IStatisticSdk, public IConversionSdk, public IIdSdk {
public:
    explicit RecordingStatisticAdapter(std::string pSdk) : RecordingSdkAdapter(std::move(pSdk)) {}

    void Init() override { RecordingSdkAdapter::Init(); }
    void TrackEvent(const std::string& pName) override;
    void TrackEvent(const std::string& pName, const std::string& pJson) override;
    void TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic) override;
    void TrackPurchase(const std::string& pAmount) override;
    void DidReceiveConversionData(const std::string& pData) override;
    void DidReceiveDeepLinkData(const std::string& pData) override;
    // A stable id of this installation, as the attribution SDK reports its own.
    std::string GetId() override;
};

class TLAppsFlyerAdapter : public RecordingStatisticAdapter {
public:
    TLAppsFlyerAdapter() : RecordingStatisticAdapter("appsflyer") {}
};
class TLFlurryAdapter : public RecordingStatisticAdapter {
public:
    TLFlurryAdapter() : RecordingStatisticAdapter("flurry") {}
};
class TLFireBaseAdapter : public RecordingStatisticAdapter {
public:
    TLFireBaseAdapter() : RecordingStatisticAdapter("firebase") {}
};

} // namespace Lorq
