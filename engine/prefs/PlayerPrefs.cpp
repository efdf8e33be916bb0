#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

#include "engine/core/Log.h"

namespace Eng {

namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

std::mutex sMutex;
Store sStore;
std::filesystem::path sFile;
bool sDirty = false;
bool sWriteFailing = false;   // log a failing write once, not every frame
bool sBlocked = false;        // a corrupt file could not be moved aside: never overwrite it

std::string FloatText(float pValue) { return fmt::format("{}", pValue); }

bool ParseFloat(const std::string& pText, float& pOut) {
    const char* end = pText.data() + pText.size();
    auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
    return ec == std::errc() && ptr == end;
}

// The file: {"ints": {key: n}, "floats": {key: "text"}, "strings": {key: "text"}}.
std::string Serialise(const Store& pStore) {
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (const auto& [key, value] : pStore) {
        if (auto* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) floats[key] = FloatText(*f);
        else strings[key] = std::get<std::string>(value);
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Throws std::runtime_error describing the first fault.
Store Parse(const std::string& pText) {
    nlohmann::json doc = nlohmann::json::parse(pText);  // throws on malformed text
    if (!doc.is_object()) throw std::runtime_error("top level is not an object");
    Store store;
    for (const auto& [section, members] : doc.items()) {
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

std::filesystem::path AsideName(const std::filesystem::path& pFile) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path base = pFile;
    base += std::string(".corrupt-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

bool ReadWhole(const std::filesystem::path& pFile, std::string& pOut) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pFile, ec)) return false;
    int fd = ::open(pFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        pOut.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteAll(int pFd, const std::string& pData) {
    std::size_t done = 0;
    while (done < pData.size()) {
        ssize_t n = ::write(pFd, pData.data() + done, pData.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Temporary file in the same folder, flushed to disk, then renamed over the old file.
bool WriteAtomically(const std::filesystem::path& pFile, const std::string& pData, std::string& pError) {
    std::error_code ec;
    if (pFile.has_parent_path()) std::filesystem::create_directories(pFile.parent_path(), ec);
    std::filesystem::path tmp = pFile;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        pError = "cannot create " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, pData) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        pError = "cannot write " + tmp.string() + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), pFile.c_str()) != 0) {
        pError = "cannot replace " + pFile.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::filesystem::path dir = pFile.has_parent_path() ? pFile.parent_path() : std::filesystem::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool SaveLocked() {
    if (!sDirty || sFile.empty()) return true;
    if (sBlocked) return false;
    std::string error;
    if (!WriteAtomically(sFile, Serialise(sStore), error)) {
        if (!sWriteFailing) Log::Error("PlayerPrefs: save failed, changes kept in memory: " + error);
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
    auto it = sStore.find(pKey);
    if (it != sStore.end()) {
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
    return v ? *v : pDefault;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& pFile) {
    std::lock_guard lock(sMutex);
    SaveLocked();
    sStore.clear();
    sDirty = false;
    sWriteFailing = false;
    sBlocked = false;
    sFile = pFile;

    std::error_code ec;
    if (!std::filesystem::exists(pFile, ec) && !ec) return true;
    std::string text;
    if (!ReadWhole(pFile, text)) {
        // Unreadable is not corrupt: leave the file alone and do not overwrite it.
        Log::Error("PlayerPrefs: cannot read " + pFile.string() + "; the store starts empty and will not overwrite it");
        sBlocked = true;
        return false;
    }
    try {
        sStore = Parse(text);
        return true;
    } catch (const std::exception& e) {
        std::filesystem::path aside = AsideName(pFile);
        std::filesystem::rename(pFile, aside, ec);
        if (ec) {
            Log::Error("PlayerPrefs: " + pFile.string() + " is corrupt (" + e.what() + ") and cannot be moved aside (" +
                       ec.message() + "); the store starts empty and will not overwrite it");
            sBlocked = true;
        } else {
            Log::Error("PlayerPrefs: " + pFile.string() + " is corrupt (" + e.what() + "); moved to " + aside.string() +
                       "; the store starts empty");
        }
        return false;
    }
}

void PlayerPrefs::Close() {
    std::lock_guard lock(sMutex);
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
    return sStore.find(pKey) != sStore.end();
}

void PlayerPrefs::DeleteKey(std::string_view pKey) {
    std::lock_guard lock(sMutex);
    auto it = sStore.find(pKey);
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
