#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/ExDictionary.h"
#include "framework/base/TvGameModule.h"

namespace Eng {
class TextAsset;
}

namespace Lorq {

// The framework's text table: Get returns the translation of a text, or the text itself.
// UseMultiLang fills it from the table named after the device language in the thing group "lang":
// the table of the whole code ("de_at" for "DE-AT"), else of its language ("de"); without either
// the table stays empty and texts are shown as written.
//
// Table text: entries "key = translation" separated by ';', white space around both trimmed. A
// malformed entry (no '=', more than one, or an empty key) is logged and skipped; a key listed
// twice keeps its first translation and the second is logged. Reading always goes on.
class LanguageManager : public TvGameModule {
public:
    static constexpr const char* kModuleName = "lang";

    void UseMultiLang();
    void ParseLangText(const std::shared_ptr<Eng::TextAsset>& pAsset);
    // The parse itself, over any text; returns the number of entries taken.
    int ParseLangText(std::string_view pText);
    std::string Get(const std::string& pMsg) const;

    // "EN-US" -> "en_us".
    static std::string LangPrefix(std::string_view pLanguage);

    const std::string& language() const { return mLanguage; }
    const std::string& langPrefix() const { return mLangPrefix; }
    int count() const { return mDic.Count(); }

private:
    std::string mLanguage;
    std::string mLangPrefix;
    ExDictionary<std::string, std::string> mDic;
};

} // namespace Lorq
