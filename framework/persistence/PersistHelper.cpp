/*
 * Stores and reads typed values through Eng::PlayerPrefs, which holds ints and strings here. Longs
 * use either form depending on their size, and floats are kept as text, so each setter and its
 * getter must agree on the format. Text that does not parse completely reads as 0.
 */
#include "framework/persistence/PersistHelper.h"

#include <charconv>
#include <fmt/format.h>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Utf8Text.h"

namespace Lorq {

namespace {

std::string_view Trim(std::string_view pText) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    std::size_t b = pText.find_first_not_of(kSpace);
    // Blank text has no first character to keep; returning here avoids computing a length from
    // npos.
    if (b == std::string_view::npos) return {};
    return pText.substr(b, pText.find_last_not_of(kSpace) - b + 1);
}

} // namespace

std::string PersistHelper::LoadUDID() { return GetString(kUdid); }

void PersistHelper::SaveUDID(std::string_view pValue) {
    // Length in characters (16-bit code units), as the device ids are counted on the phone.
    if (HasKey(kUdid) || Utf8Text::ToUtf16(pValue).size() <= 10) return;
    SetString(kUdid, pValue);
}

void PersistHelper::SetInt(std::string_view pKey, int pValue) { Eng::PlayerPrefs::SetInt(pKey, pValue); }
int PersistHelper::GetInt(std::string_view pKey) { return Eng::PlayerPrefs::GetInt(pKey, 0); }
void PersistHelper::SetLong(std::string_view pKey, std::int64_t pValue) {
    // 2147483647 is stored as an int, while 3000000000 goes in as text.
    if (pValue >= std::numeric_limits<int>::min() && pValue <= std::numeric_limits<int>::max())
        Eng::PlayerPrefs::SetInt(pKey, static_cast<int>(pValue));
    else Eng::PlayerPrefs::SetString(pKey, std::to_string(pValue));
}

std::int64_t PersistHelper::GetLong(std::string_view pKey) {
    const std::string text = Eng::PlayerPrefs::GetString(pKey, "");
    // No text under the key means the value was stored as an int or not at all, and the int read
    // covers both, with 0 for a missing key.
    if (text.empty()) return Eng::PlayerPrefs::GetInt(pKey, 0);
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits: "12x" and a value beyond 64 bits both read as
    // 0.
    return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

void PersistHelper::SetString(std::string_view pKey, std::string_view pValue) { Eng::PlayerPrefs::SetString(pKey, pValue); }
std::string PersistHelper::GetString(std::string_view pKey) { return Eng::PlayerPrefs::GetString(pKey, ""); }

void PersistHelper::SetFloat(std::string_view pKey, float pValue) { Eng::PlayerPrefs::SetString(pKey, fmt::format("{}", pValue)); }

float PersistHelper::GetFloat(std::string_view pKey) {
    if (!HasKey(pKey)) return 0.0f;
    std::string text = GetString(pKey);
    std::string_view t = Trim(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, hence the trimming and this
    // step: " +1.5" reads as 1.5.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) return 0.0f;
    return value;
}

bool PersistHelper::HasKey(std::string_view pKey) { return Eng::PlayerPrefs::HasKey(pKey); }
void PersistHelper::Delete(std::string_view pKey) { Eng::PlayerPrefs::DeleteKey(pKey); }

} // namespace Lorq
