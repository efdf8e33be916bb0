/*
 * Supplies the key settings, starting from built-in defaults and overriding them with the valid
 * members of a JSON file. The first call of Current loads the file unless Load or ResetToDefaults
 * ran earlier; later calls return the values held in memory. One mutex guards the values and the
 * loaded flag, so the public methods lock it and leave the work to LoadLocked.
 */
#include "framework/persistence/MixKeys.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Paths.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {

std::mutex sMutex;
bool sLoaded = false;
MixKeyValues sValues;

// Plain range checks keep the result independent of the C locale, unlike isalpha.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes above 0x7E fail whether char is signed or not: as signed values they are negative and fall
// below 0x20.
bool IsPrintableAscii(const std::string& pText) {
    if (pText.empty()) return false;
    for (char c : pText)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

bool IsAlnum(const std::string& pText) {
    if (pText.empty()) return false;
    for (char c : pText)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return false;
    return true;
}

// Reads one string member; reports (by name only) a member of the wrong form.
bool ReadMember(const nlohmann::json& pDoc, const char* pName, bool (*pValid)(const std::string&), std::string& pOut,
                const std::string& pFile) {
    auto it = pDoc.find(pName);
    // A missing member is no error; pOut keeps the default it came in with.
    if (it == pDoc.end()) return true;
    if (!it->is_string() || !pValid(it->get<std::string>())) {
        TLogger::Error(std::string("MixKeys: \"") + pName + "\" in " + pFile + " is empty or malformed; the default is kept");
        return false;
    }
    pOut = it->get<std::string>();
    return true;
}

// The caller must hold sMutex, which is not recursive. The result is false when the file is
// missing though required, is no JSON object, or has a malformed member.
bool LoadLocked(const std::filesystem::path& pFile, bool pMustExist) {
    // Starting from the defaults means nothing from an earlier load survives, even if this one
    // fails.
    sValues = MixKeys::Defaults();
    // Set before the file is read, so a failed load counts as done and Current does not try the
    // file again on each call.
    sLoaded = true;
    std::error_code ec;
    if (!std::filesystem::exists(pFile, ec)) {
        if (pMustExist) TLogger::Error("MixKeys: the keys file " + pFile.string() + " does not exist");
        return !pMustExist;
    }

    std::ifstream in(pFile, std::ios::binary);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
    // handles together with read errors.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) doc = nlohmann::json::value_t::discarded;
    if (doc.is_discarded() || !doc.is_object()) {
        TLogger::Error("MixKeys: " + pFile.string() + " is not a JSON object");
        return false;
    }
    bool ok = true;
    // ReadMember works on strings, so the single character travels in one. The validator accepts
    // only length 1, which keeps fill[0] valid.
    std::string fill(1, sValues.aesFillChar);
    // Using &= instead of && lets every member be read and reported even after one has failed.
    ok &= ReadMember(
        doc, "aesFillChar", [](const std::string& s) { return s.size() == 1 && IsAsciiLetter(s[0]); }, fill, pFile.string());
    sValues.aesFillChar = fill[0];
    ok &= ReadMember(doc, "defaultPassword", IsPrintableAscii, sValues.defaultPassword, pFile.string());
    ok &= ReadMember(doc, "base64MixKey", IsAlnum, sValues.base64MixKey, pFile.string());
    ok &= ReadMember(doc, "saveFileKey", IsPrintableAscii, sValues.saveFileKey, pFile.string());
    return ok;
}

} // namespace

MixKeyValues MixKeys::Defaults() {
    MixKeyValues v;
    v.aesFillChar = 'w';
    v.defaultPassword = "plumtea";
    v.base64MixKey = "Vq4mXr8Tz2LpN";
    v.saveFileKey = "r8Lw2Nq5x";
    return v;
}

// A variable that is set but empty counts as unset. NamedByEnvironment applies the same test, and
// the two must agree, as a file named there is required to exist while the default one may be
// missing.
std::filesystem::path MixKeys::DefaultFile() {
    const char* env = std::getenv(kEnvVar);
    if (env && *env) return env;
    return std::filesystem::path(Eng::Paths::persistentDataPath()) / kFileName;
}

// Returns a copy made under the lock, so a later Load does not change values a caller already
// holds.
MixKeyValues MixKeys::Current() {
    std::lock_guard lock(sMutex);
    if (!sLoaded && !LoadLocked(DefaultFile(), NamedByEnvironment()))
        TLogger::Error("MixKeys: the keys file was not used in full; built-in defaults stand for what it did not give");
    return sValues;
}

bool MixKeys::Load(const std::filesystem::path& pFile, bool pMustExist) {
    std::lock_guard lock(sMutex);
    return LoadLocked(pFile, pMustExist);
}

bool MixKeys::NamedByEnvironment() {
    const char* env = std::getenv(kEnvVar);
    return env && *env;
}

void MixKeys::ResetToDefaults() {
    std::lock_guard lock(sMutex);
    sValues = Defaults();
    // Marking the values as loaded keeps the next Current from reading the file over them.
    sLoaded = true;
}

} // namespace Lorq
