#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Lorq {

// One promoted video of the fallback list: its id (the cached file is id + ".mp4"), the video and
// icon addresses (the icon is cached under the last path segment of its address) and the address
// opened when the player taps the video or the download button.
struct AdUrlData {
    std::string id;
    std::string url;
    std::string icon;
    std::string target;
};
ENG_JSON_FIELDS(AdUrlData, id, url, icon, target)

// The fallback video list, as served at AdAssistData::customAdUrl: {"allAds": [...]}.
struct AdAllData {
    std::vector<AdUrlData> allAds;
};
ENG_JSON_FIELDS(AdAllData, allAds)

} // namespace Lorq
