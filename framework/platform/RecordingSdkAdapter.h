#pragma once
#include <string>

#include "engine/json/Json.h"
#include "framework/platform/IBaseSdk.h"

namespace Lorq {

// Desktop stand-in for one SDK: what the framework hands it becomes one JSON line appended to
// analytics/<sdk>.jsonl in the data folder, so a developer sees what would have been sent. On
// Init it raises the framework events the settings' "sdkStandIns" ask for (conversion data,
// push-open, push user id), a frame later, as the real SDK's callbacks would arrive.
class RecordingSdkAdapter : public virtual IBaseSdk, public ITagSdk {
public:
    explicit RecordingSdkAdapter(std::string pSdk) : mSdk(std::move(pSdk)) {}

    void Init() override;
    void SetTag(const std::string& pTag) override;

    const std::string& sdk() const { return mSdk; }
    // analytics/<sdk>.jsonl in the data folder.
    std::string recordPath() const;

protected:
    // One line: {"time": UTC ms, "sdk": ..., "call": ..., then the call's own members}.
    void Append(const std::string& pCall, Eng::OrderedJson pFields);

private:
    std::string mSdk;
};

// The component classes the framework looks up by name (crash reports and push: no statistics).
class TLBuglyAdapter : public RecordingSdkAdapter {
public:
    TLBuglyAdapter() : RecordingSdkAdapter("bugly") {}
};
class TLOneSignalAdapter : public RecordingSdkAdapter {
public:
    TLOneSignalAdapter() : RecordingSdkAdapter("onesignal") {}
};

} // namespace Lorq
