/*
 * Builds the settings from JSON text and answers lookups on the resulting list. Parse fills the
 * game block and then the entries in list order, and throws at the first wrong value, so a caller
 * gets either a complete object or an exception. The lookups hand out shared pointers to the same
 * entries, and the ad list is a cache drawn from the full list.
 */
#include "framework/platform/GameSettingsObject.h"

#include "engine/json/JsonError.h"

namespace Lorq {

namespace {

// An enumeration member given as its name or its number.
template <class E>
E ReadEnum(const Eng::OrderedJson& pValue, const std::string& pField, bool (*pParse)(std::string_view, E&)) {
    E out{};
    // An integer is turned into its digits so that both spellings go through one parser: 23, "23"
    // and "Max" all give Max. Any other JSON type leaves the text empty and is refused below.
    const std::string text = pValue.is_string() ? pValue.get<std::string>() : pValue.is_number_integer() ? pValue.dump() : "";
    if (text.empty() || !pParse(text, out)) throw Eng::JsonError(pField + ": unknown value " + pValue.dump());
    return out;
}

} // namespace

std::shared_ptr<const GameSettingData> GameSettingsObject::GetSettingData(GameSettingNames pName) const {
    for (const auto& entry : allSetting)
        if (entry->name == pName) return entry;
    return nullptr;
}

const std::vector<std::shared_ptr<const GameSettingData>>& GameSettingsObject::ad() {
    // Once the list holds an entry it is not rebuilt, so ad entries added to allSetting later do
    // not appear in it. With no ad entries it stays empty and each call scans again.
    if (sAd.empty())
        for (const auto& entry : allSetting)
            if (entry->isAd()) sAd.push_back(entry);
    return sAd;
}

std::shared_ptr<GameSettingsObject> GameSettingsObject::Parse(std::string_view pText) {
    // With exceptions switched off the parser returns a discarded value for malformed text, which
    // the next line turns into the JsonError callers expect.
    const Eng::OrderedJson doc = Eng::OrderedJson::parse(pText, nullptr, false);
    if (doc.is_discarded()) throw Eng::JsonError("malformed JSON text");
    if (!doc.is_object()) throw Eng::JsonError("the settings must be a JSON object");
    auto settings = std::make_shared<GameSettingsObject>();
    // A missing or null block keeps the member defaults, such as channelId 1001.
    if (auto it = doc.find("game"); it != doc.end() && !it->is_null()) {
        try {
            Eng::Json::FromJson(*it, settings->game);
        } catch (const Eng::JsonError& e) {
            throw Eng::JsonError(std::string("game.") + e.what());
        }
    }
    if (auto it = doc.find("allSetting"); it != doc.end() && !it->is_null()) {
        if (!it->is_array()) throw Eng::JsonError("allSetting: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& item = (*it)[i];
            // The path of the entry, put before each message; a bad group in the third entry reads
            // "allSetting[2].group: unknown value 9".
            const std::string at = "allSetting[" + std::to_string(i) + "]";
            if (!item.is_object()) throw Eng::JsonError(at + ": expected an object");
            auto entry = std::make_shared<GameSettingData>();
            if (!item.contains("name")) throw Eng::JsonError(at + ".name: missing");
            entry->name = ReadEnum<GameSettingNames>(item["name"], at + ".name", TryParseGameSettingNames);
            // Without this key the group stays None, so the entry is neither an ad nor an SDK
            // entry. A null group is present and therefore refused.
            if (item.contains("group")) entry->group = ReadEnum<GameSettingGroup>(item["group"], at + ".group", TryParseGameSettingGroup);
            if (auto p = item.find("param"); p != item.end() && !p->is_null()) {
                try {
                    Eng::Json::FromJson(*p, entry->param);
                } catch (const Eng::JsonError& e) {
                    throw Eng::JsonError(at + ".param: " + e.what());
                }
            }
            settings->allSetting.push_back(std::move(entry));
        }
    }
    // Both sections are copied unchecked; their users test the shape. An absent one stays a null
    // JSON value.
    if (auto it = doc.find("adSimulator"); it != doc.end()) settings->adSimulator = *it;
    if (auto it = doc.find("sdkStandIns"); it != doc.end()) settings->sdkStandIns = *it;
    return settings;
}

} // namespace Lorq
