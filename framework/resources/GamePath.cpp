/*
 * Builds paths by joining a caller's file name onto one of the engine's data folders. The Get
 * functions send the name through Join, which tests it with IsSafeRelativePath first, so a refused
 * name comes back as an empty string instead of a path. GetLocalPath tries the persistent data
 * folder and falls back to the built-in one.
 */
#include "framework/resources/GamePath.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Paths.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {

std::string Join(const std::string& pFolder, std::string_view f) {
    if (!GamePath::IsSafeRelativePath(f)) {
        TLogger::Error("GamePath: refused file name \"" + std::string(f) + "\" (it would leave " + pFolder + ")");
        return "";
    }
    return pFolder + "/" + std::string(f);
}

} // namespace

std::string GamePath::interAssetsPath() { return Eng::Paths::streamingAssetsPath() + "/res"; }
std::string GamePath::patchAssetsPath() { return Eng::Paths::persistentDataPath() + "/res"; }
std::string GamePath::patchTempAssetsPath() { return Eng::Paths::persistentDataPath() + "/restemp"; }

std::string GamePath::GetInterPath(std::string_view f) { return Join(interAssetsPath(), f); }
std::string GamePath::GetPatchPath(std::string_view f) { return Join(patchAssetsPath(), f); }
std::string GamePath::GetPersistDataPath(std::string_view f) { return Join(Eng::Paths::persistentDataPath(), f); }

std::string GamePath::GetLocalPath(std::string_view f) {
    std::string local = GetPersistDataPath(f);
    // An empty result means the name was refused and logged; going on to GetInterPath would log it
    // a second time.
    if (local.empty()) return "";
    // With an error code, exists does not throw; a failed lookup counts as absent and the built-in
    // path is used.
    std::error_code ec;
    if (std::filesystem::exists(local, ec)) return local;
    return GetInterPath(f);
}

bool GamePath::IsSafeRelativePath(std::string_view f) {
    if (f.empty() || f.front() == '/') return false;
    for (char c : f)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return false;
    std::size_t start = 0;
    // The test is <= because a trailing '/' leaves start equal to the size: for "a/" the last part
    // is empty and the loop ends at the break.
    while (start <= f.size()) {
        std::size_t slash = f.find('/', start);
        std::string_view part = f.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Only a whole part is compared: "a/../b" is refused at its second part, while "a..b"
        // passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

} // namespace Lorq
