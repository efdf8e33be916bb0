#pragma once
#include <optional>
#include <string>

#include "framework/ads/AdType.h"

namespace Lorq {

// Revenue data of the last impression. One shared record (instance()); runtimes overwrite its
// fields before they report an impression.
class AdImpressionData {
public:
    static AdImpressionData& instance();

    const std::string& revalue() const { return mRevalue; }
    const std::string& networkName() const { return mNetworkName; }
    const std::string& groupId() const { return mGroupId; }
    const std::string& placementId() const { return mPlacementId; }
    const std::string& unitId() const { return mUnitId; }
    // Absent (the phone's null) until a runtime sets it.
    const std::optional<std::string>& rawData() const { return mRawData; }
    AdType showType() const { return mShowType; }

    void SetRevalue(std::string pValue) { mRevalue = std::move(pValue); }
    void SetNetworkName(std::string pValue) { mNetworkName = std::move(pValue); }
    void SetGroupId(std::string pValue) { mGroupId = std::move(pValue); }
    void SetPlacementId(std::string pValue) { mPlacementId = std::move(pValue); }
    void SetUnitId(std::string pValue) { mUnitId = std::move(pValue); }
    void SetRawData(std::optional<std::string> pValue) { mRawData = std::move(pValue); }
    void SetShowType(AdType pValue) { mShowType = pValue; }

    // Back to the defaults ("0", "NONE" ..., no raw data, type 0).
    void Reset();

private:
    std::string mRevalue = "0";
    std::string mNetworkName = "NONE";
    std::string mGroupId = "NONE";
    std::string mPlacementId = "NONE";
    std::string mUnitId = "NONE";
    std::optional<std::string> mRawData;
    AdType mShowType = static_cast<AdType>(0);
};

} // namespace Lorq
