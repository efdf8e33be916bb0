#pragma once
#include <map>
#include <string>

#include "engine/json/Json.h"
#include "framework/platform/IBaseSdk.h"

namespace Lorq {

// Desktop stand-in for one statistics SDK: every tracked event becomes one JSON line appended to
// analytics/<sdk>.jsonl in the data folder, so a developer sees what would have been sent. On
// Init it raises the framework events the settings' "sdkStandIns" ask for (conversion data,
// push-open, push user id), a frame later, as the real SDK's callbacks would arrive.
class RecordingSdkAdapter : public IStatisticSdk, public IConversionSdk, public IIdSdk, public ITagSdk {
public:
    explicit RecordingSdkAdapter(std::string pSdk) : mSdk(std::move(pSdk)) {}

    void Init() override;
    void TrackEvent(const std::string& pName) override;
    void TrackEvent(const std::string& pName, const std::string& pJson) override;
    void TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic) override;
    void TrackPurchase(const std::string& pAmount) override;
    void DidReceiveConversionData(const std::string& pData) override;
    void DidReceiveDeepLinkData(const std::string& pData) override;
    std::string GetId() override;
    void SetTag(const std::string& pTag) override;

    const std::string& sdk() const { return mSdk; }
    // analytics/<sdk>.jsonl in the data folder.
    std::string recordPath() const;

private:
    // One line: {"time": UTC ms, "sdk": ..., "call": ..., then the call's own members}.
    void Append(const std::string& pCall, Eng::OrderedJson pFields);

    std::string mSdk;
};

// The component classes the framework looks up by name.
class TLBuglyAdapter : public RecordingSdkAdapter {
public:
    TLBuglyAdapter() : RecordingSdkAdapter("bugly") {}
};
class TLAppsFlyerAdapter : public RecordingSdkAdapter {
public:
    TLAppsFlyerAdapter() : RecordingSdkAdapter("appsflyer") {}
};
class TLFlurryAdapter : public RecordingSdkAdapter {
public:
    TLFlurryAdapter() : RecordingSdkAdapter("flurry") {}
};
class TLFireBaseAdapter : public RecordingSdkAdapter {
public:
    TLFireBaseAdapter() : RecordingSdkAdapter("firebase") {}
};
class TLOneSignalAdapter : public RecordingSdkAdapter {
public:
    TLOneSignalAdapter() : RecordingSdkAdapter("onesignal") {}
};

} // namespace Lorq
