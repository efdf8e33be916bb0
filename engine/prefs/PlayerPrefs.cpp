/*
 * Keeps typed values in an in-memory map and mirrors them to a JSON file. Setters and deletions
 * change the map and raise sDirty; SaveLocked turns the map into text, writes it and lowers the
 * flag. Open goes the other way, reading the text and rebuilding the map through Parse. One mutex
 * guards the map, the file path and the flags, and the public methods take it themselves or
 * through Set and Get.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <charconv>
#include <climits>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace Eng {

namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// Not recursive: code that already holds it must call SaveLocked, as Save would lock again and
// deadlock.
std::mutex sMutex;
Store sStore;
// Empty while the store lives in memory only.
std::filesystem::path sFile;
bool sDirty = false;
bool sWriteFailing = false; // log a failing write once, not every frame
bool sBlocked = false;      // a corrupt file could not be moved aside: never overwrite it

// Gives the shortest text that reads back as the same float: 0.1f is kept as "0.1", where a JSON
// number would go through double and show 0.10000000149011612. Infinity, which JSON numbers lack,
// also survives as text.
std::string FloatText(float pValue) { return fmt::format("{}", pValue); }

bool ParseFloat(const std::string& pText, float& pOut) {
    const char* end = pText.data() + pText.size();
    auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
    // The whole text must be used up: "1.5x" stops at the x and fails, as do an empty text and one
    // out of float's range.
    return ec == std::errc() && ptr == end;
}

// The file: {"ints": {key: n}, "floats": {key: "text"}, "strings": {key: "text"}}.
std::string Serialise(const Store& pStore) {
    // Made objects at once, because an empty section left as null would be rejected by Parse on
    // the next load.
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    // The map runs in key order and ordered_json keeps the order of insertion, so equal stores
    // give equal text.
    for (const auto& [key, value] : pStore) {
        if (auto* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) floats[key] = FloatText(*f);
        else strings[key] = std::get<std::string>(value);
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw in the
    // middle of a save.
    return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Throws std::runtime_error describing the first fault.
Store Parse(const std::string& pText) {
    nlohmann::json doc = nlohmann::json::parse(pText); // throws on malformed text
    if (!doc.is_object()) throw std::runtime_error("top level is not an object");
    Store store;
    // This json type sorts its members, so the sections come as floats, ints, strings; a key found
    // in two of them keeps the value of the later one.
    for (const auto& [section, members] : doc.items()) {
        // Unknown sections are skipped, not remembered, so the next write leaves them out.
        if (section != "ints" && section != "floats" && section != "strings") continue;
        if (!members.is_object()) throw std::runtime_error("\"" + section + "\" is not an object");
        for (const auto& [key, v] : members.items()) {
            if (section == "ints") {
                if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
                    throw std::runtime_error("int \"" + key + "\" is not a 32-bit integer");
                store[key] = v.get<int>();
            } else if (section == "floats") {
                float f = 0;
                if (!v.is_string() || !ParseFloat(v.get<std::string>(), f))
                    throw std::runtime_error("float \"" + key + "\" is not a number text");
                store[key] = f;
            } else {
                if (!v.is_string()) throw std::runtime_error("string \"" + key + "\" is not a string");
                store[key] = v.get<std::string>();
            }
        }
    }
    return store;
}

// The caller holds sMutex, also during the disk write, so setters on other threads wait until it
// ends.
bool SaveLocked() {
    // A memory-only store reports success here but stays dirty.
    if (!sDirty || sFile.empty()) return true;
    if (sBlocked) return false;
    std::string error;
    if (!AtomicFile::Write(sFile.string(), Serialise(sStore), error)) {
        if (!sWriteFailing) Log::Error("PlayerPrefs: save failed, changes kept in memory: " + error);
        // sDirty is left raised, which is what makes the next save try again.
        sWriteFailing = true;
        return false;
    }
    if (sWriteFailing) Log::Info("PlayerPrefs: saved " + sFile.string() + " again");
    sWriteFailing = false;
    sDirty = false;
    return true;
}

template <class T>
void Set(std::string_view pKey, T pValue) {
    std::lock_guard lock(sMutex);
    // The map's transparent std::less<> finds a string_view without building a std::string.
    auto it = sStore.find(pKey);
    if (it != sStore.end()) {
        // Setting an equal value of the same kind causes no write. If the key holds another kind,
        // get_if gives null and the value below replaces it, kind included.
        if (const T* old = std::get_if<T>(&it->second); old && *old == pValue) return;
        it->second = std::move(pValue);
    } else {
        sStore.emplace(std::string(pKey), std::move(pValue));
    }
    sDirty = true;
}

template <class T>
T Get(std::string_view pKey, T pDefault) {
    std::lock_guard lock(sMutex);
    auto it = sStore.find(pKey);
    if (it == sStore.end()) return pDefault;
    const T* v = std::get_if<T>(&it->second);
    // No conversion takes place: a stored int 3 read as a float gives pDefault. The result is a
    // copy, so it stays valid once the lock is released.
    return v ? *v : pDefault;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& pFile) {
    std::lock_guard lock(sMutex);
    // Must come before the store is cleared and sFile changes, or the old file's changes would be
    // lost or land in the new one. With no file open before, it writes nothing, and values set
    // until then are dropped.
    SaveLocked();
    sStore.clear();
    sDirty = false;
    sWriteFailing = false;
    sBlocked = false;
    sFile = pFile;

    std::error_code ec;
    // A missing file is a normal first start. If the check itself fails, ec is set and the file is
    // treated as unreadable below.
    if (!std::filesystem::exists(pFile, ec) && !ec) return true;
    std::string text, error;
    if (!std::filesystem::is_regular_file(pFile, ec) || !AtomicFile::ReadAll(pFile.string(), text, error)) {
        // Unreadable is not corrupt: leave the file alone and do not overwrite it.
        Log::Error("PlayerPrefs: cannot read " + pFile.string() + "; the store starts empty and will not overwrite it");
        sBlocked = true;
        return false;
    }
    try {
        // Assigned only after Parse has finished, so a fault halfway through the text leaves the
        // store empty, not partly filled.
        sStore = Parse(text);
        return true;
    } catch (const std::exception& e) {
        // An empty result means the move failed, with the reason in error. After a successful move
        // sBlocked stays false, and the next save creates a new file under the old name.
        const std::string aside = AtomicFile::MoveAside(pFile.string(), error);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: " + pFile.string() + " is corrupt (" + e.what() + ") and " + error +
                       "; the store starts empty and will not overwrite it");
            sBlocked = true;
        } else {
            Log::Error("PlayerPrefs: " + pFile.string() + " is corrupt (" + e.what() + "); moved to " + aside + "; the store starts empty");
        }
        return false;
    }
}

void PlayerPrefs::Close() {
    std::lock_guard lock(sMutex);
    // Needs both sStore and sFile, so it runs before they are cleared.
    SaveLocked();
    sStore.clear();
    sFile.clear();
    sDirty = false;
    sWriteFailing = false;
    sBlocked = false;
}

std::filesystem::path PlayerPrefs::filePath() {
    std::lock_guard lock(sMutex);
    return sFile;
}

void PlayerPrefs::SetInt(std::string_view pKey, int pValue) { Set<int>(pKey, pValue); }
int PlayerPrefs::GetInt(std::string_view pKey, int pDefault) { return Get<int>(pKey, pDefault); }
void PlayerPrefs::SetFloat(std::string_view pKey, float pValue) { Set<float>(pKey, pValue); }
float PlayerPrefs::GetFloat(std::string_view pKey, float pDefault) { return Get<float>(pKey, pDefault); }
void PlayerPrefs::SetString(std::string_view pKey, std::string_view pValue) { Set<std::string>(pKey, std::string(pValue)); }
std::string PlayerPrefs::GetString(std::string_view pKey, std::string_view pDefault) {
    return Get<std::string>(pKey, std::string(pDefault));
}

bool PlayerPrefs::HasKey(std::string_view pKey) {
    std::lock_guard lock(sMutex);
    // True for a value of any kind, even one that the getter for another kind would answer with
    // its default.
    return sStore.find(pKey) != sStore.end();
}

void PlayerPrefs::DeleteKey(std::string_view pKey) {
    std::lock_guard lock(sMutex);
    auto it = sStore.find(pKey);
    // Deleting an absent key leaves the store as it was, so it causes no write.
    if (it == sStore.end()) return;
    sStore.erase(it);
    sDirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(sMutex);
    if (sStore.empty()) return;
    sStore.clear();
    sDirty = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(sMutex);
    return SaveLocked();
}

bool PlayerPrefs::isDirty() {
    std::lock_guard lock(sMutex);
    return sDirty;
}

} // namespace Eng
