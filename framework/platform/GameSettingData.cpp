/*
 * Translates component names and groups between enum values and text, with one table per enum
 * serving both directions, and reads a component's parameters. An enum member without a row in its
 * table has no name and cannot be parsed, so a new member needs a row here too.
 */
#include "framework/platform/GameSettingData.h"

#include <charconv>

namespace Lorq {

namespace {
constexpr std::pair<GameSettingNames, std::string_view> kNames[] = {
    {GameSettingNames::Core, "Core"},
    {GameSettingNames::CoreKit, "CoreKit"},
    {GameSettingNames::Bugly, "Bugly"},
    {GameSettingNames::Appsflyer, "Appsflyer"},
    {GameSettingNames::FireBase, "FireBase"},
    {GameSettingNames::OneSignal, "OneSignal"},
    {GameSettingNames::Flurry, "Flurry"},
    {GameSettingNames::Mopub, "Mopub"},
    {GameSettingNames::Max, "Max"},
    {GameSettingNames::IronSource, "IronSource"},
    {GameSettingNames::Spine, "Spine"},
    {GameSettingNames::BmFont, "BmFont"},
    {GameSettingNames::UIEffect, "UIEffect"},
    {GameSettingNames::LGoogle, "LGoogle"},
    {GameSettingNames::DoTween, "DoTween"},
    {GameSettingNames::UniWebView, "UniWebView"},
    {GameSettingNames::LorqPlugin, "LorqPlugin"},
};
constexpr std::pair<GameSettingGroup, std::string_view> kGroups[] = {
    {GameSettingGroup::None, "None"}, {GameSettingGroup::Native, "Native"}, {GameSettingGroup::AddOn, "AddOn"},
    {GameSettingGroup::SDK, "SDK"},   {GameSettingGroup::Ad, "Ad"},         {GameSettingGroup::Kit, "Kit"},
};

// Compares by number when the whole text is an integer, otherwise by name. "23" finds Max, "22"
// matches no row, and "23a" is tried as a name and fails. pOut is written only on success.
template <class E, std::size_t N>
bool Parse(const std::pair<E, std::string_view> (&pTable)[N], std::string_view pText, E& pOut) {
    int number = 0;
    const char* end = pText.data() + pText.size();
    auto [ptr, ec] = std::from_chars(pText.data(), end, number);
    // from_chars stops at the first character that is not part of the number, so ptr must have
    // reached the end. A number too large for int sets ec and is then tried as a name.
    const bool isNumber = !pText.empty() && ec == std::errc() && ptr == end;
    for (const auto& [value, name] : pTable)
        if (isNumber ? static_cast<int>(value) == number : name == pText) {
            pOut = value;
            return true;
        }
    return false;
}
} // namespace

std::string_view GameSettingNamesName(GameSettingNames pName) {
    for (const auto& [value, name] : kNames)
        if (value == pName) return name;
    return {};
}

bool TryParseGameSettingNames(std::string_view pText, GameSettingNames& pOut) { return Parse(kNames, pText, pOut); }

std::string_view GameSettingGroupName(GameSettingGroup pGroup) {
    for (const auto& [value, name] : kGroups)
        if (value == pGroup) return name;
    return {};
}

bool TryParseGameSettingGroup(std::string_view pText, GameSettingGroup& pOut) { return Parse(kGroups, pText, pOut); }

std::string GameSettingData::GetParam(int pIndex) const {
    // Both bounds are tested before the cast to size_t, which would turn -1 into a huge index.
    if (pIndex < 0 || pIndex >= static_cast<int>(param.size())) return "";
    return param[static_cast<std::size_t>(pIndex)].android;
}

} // namespace Lorq
