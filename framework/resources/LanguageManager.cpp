/*
 * Fills a dictionary from a text table and answers lookups from it. UseMultiLang derives a prefix
 * from the device language, loads the whole group and picks one table by asset name; the asset
 * overload of ParseLangText parses it and lets the group go. Parsing starts by emptying the
 * dictionary, so a new table replaces the old one and is never merged into it.
 */
#include "framework/resources/LanguageManager.h"

#include <cctype>

#include "engine/assets/TextAsset.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/resources/ThingManager.h"

namespace Lorq {

namespace {

std::string_view Trim(std::string_view pText) {
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.front()))) pText.remove_prefix(1);
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.back()))) pText.remove_suffix(1);
    return pText;
}

std::string Shown(std::string_view pEntry) {
    constexpr std::size_t kMax = 60;
    std::string s(pEntry.substr(0, kMax));
    // Control characters such as line breaks become spaces, which keeps the logged entry on one
    // line.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return pEntry.size() > kMax ? s + "..." : s;
}

} // namespace

std::string LanguageManager::LangPrefix(std::string_view pLanguage) {
    std::string prefix(pLanguage);
    for (char& c : prefix) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix;
}

void LanguageManager::UseMultiLang() {
    mLanguage = TovlinApp::DeviceLanguage();
    mLangPrefix = LangPrefix(mLanguage);
    TLogger::Line("ZK__Lang=" + mLanguage);
    // The group is a few small texts: all of them load at once, so a missing table costs no error.
    try {
        TovlinApp::Thing()->GetAllThing(kModuleName, [this](const ExList<std::shared_ptr<Eng::Asset>>& pAssets) {
            // "de_at" gives "de". A code without '_' gives itself, because find returns npos and
            // substr then takes everything; the first branch below matches in that case.
            const std::string language = mLangPrefix.substr(0, mLangPrefix.find('_'));
            std::shared_ptr<Eng::TextAsset> whole, part;
            for (const auto& asset : pAssets) {
                auto text = std::dynamic_pointer_cast<Eng::TextAsset>(asset);
                if (text && text->name == mLangPrefix) whole = text;
                else if (text && text->name == language) part = text;
            }
            ParseLangText(whole ? whole : part);
        });
    } catch (const TvGameException&) {
        // No table for this language: texts are shown as written.
    }
}

void LanguageManager::ParseLangText(const std::shared_ptr<Eng::TextAsset>& pAsset) {
    if (pAsset) ParseLangText(pAsset->text());
    else mDic.Clear();
    // The dictionary holds its own copies of the strings, so the assets are not needed after the
    // parse.
    TovlinApp::Thing()->DelThing(kModuleName);
}

int LanguageManager::ParseLangText(std::string_view pText) {
    mDic.Clear();
    int taken = 0;
    while (!pText.empty()) {
        const std::size_t end = pText.find(';');
        const std::string_view entry = pText.substr(0, end);
        pText = end == std::string_view::npos ? std::string_view{} : pText.substr(end + 1);
        if (Trim(entry).empty()) continue;
        const std::size_t eq = entry.find('=');
        // "a=b=c" and "=x" are refused here, while "a=" passes and stores an empty translation,
        // which Get then returns as it is.
        if (eq == std::string_view::npos || entry.find('=', eq + 1) != std::string_view::npos || Trim(entry.substr(0, eq)).empty()) {
            TLogger::Error("LanguageManager: malformed entry skipped: \"" + Shown(Trim(entry)) + "\"");
            continue;
        }
        const std::string key(Trim(entry.substr(0, eq)));
        if (mDic.ContainsKey(key)) {
            TLogger::Error("LanguageManager: key \"" + Shown(key) + "\" listed twice; the first translation is kept");
            continue;
        }
        mDic.Add(key, std::string(Trim(entry.substr(eq + 1))));
        ++taken;
    }
    return taken;
}

std::string LanguageManager::Get(const std::string& pMsg) const {
    // Keys were trimmed when stored but pMsg is not, so a text with white space around it finds
    // nothing and comes back unchanged.
    const std::string* found = mDic.Find(pMsg);
    return found ? *found : pMsg;
}

} // namespace Lorq
