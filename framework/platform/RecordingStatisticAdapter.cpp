/*
 * Turns each statistics call into a kind name plus a small JSON object handed to Append; the id is
 * built apart from that and records nothing.
 */
#include "framework/platform/RecordingStatisticAdapter.h"

#include "engine/platform/NativeHost.h"

namespace Lorq {

void RecordingStatisticAdapter::TrackEvent(const std::string& pName) { Append("event", {{"name", pName}}); }

void RecordingStatisticAdapter::TrackEvent(const std::string& pName, const std::string& pJson) {
    // The third argument turns exceptions off, so malformed text yields a discarded value. Line
    // {"a":1} is then stored as a nested object, while abc is stored as the plain string.
    Eng::OrderedJson parsed = Eng::OrderedJson::parse(pJson, nullptr, false);
    Append("event", {{"name", pName}, {"json", parsed.is_discarded() ? Eng::OrderedJson(pJson) : parsed}});
}

void RecordingStatisticAdapter::TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic) {
    Append("event", {{"name", pName}, {"params", pDic}});
}

void RecordingStatisticAdapter::TrackPurchase(const std::string& pAmount) { Append("purchase", {{"amount", pAmount}}); }

void RecordingStatisticAdapter::DidReceiveConversionData(const std::string& pData) { Append("conversion", {{"data", pData}}); }

void RecordingStatisticAdapter::DidReceiveDeepLinkData(const std::string& pData) { Append("deepLink", {{"data", pData}}); }

// substr accepts a shorter id and returns what there is.
std::string RecordingStatisticAdapter::GetId() { return sdk() + "-" + Eng::NativeHost::DeviceId().substr(0, 12); }

} // namespace Lorq
