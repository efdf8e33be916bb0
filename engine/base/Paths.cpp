/*
 * Keeps the two folder paths in file-level strings and fills both from the environment or the
 * defaults on first use. Setters initialise before they assign; otherwise the first getter would
 * run the defaults and overwrite the path just set. Getters return references to these strings, so
 * a later setter or reset changes what a held reference shows.
 */
#include "engine/base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Eng {

namespace {
std::string sPersistent;
std::string sStreaming;
bool sInitialised = false;

std::string EnvOr(const char* pName, const std::string& pFallback) {
    const char* v = std::getenv(pName);
    // A variable that is set but empty counts as unset.
    return v && *v ? std::string(v) : pFallback;
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// Beside the executable in a build tree; <prefix>/share/lorq/StreamingAssets once installed.
std::string DefaultStreamingDir() {
    const std::filesystem::path exe = ExecutableDir();
    std::error_code ec;
    const std::filesystem::path installed = exe.parent_path() / "share" / "lorq" / "StreamingAssets";
    // The folder beside the executable wins if it exists. For an executable in /usr/bin without
    // one, the installed candidate is /usr/share/lorq/StreamingAssets.
    if (!std::filesystem::exists(exe / "StreamingAssets", ec) && std::filesystem::exists(installed, ec)) return installed.string();
    return (exe / "StreamingAssets").string();
}

void EnsureInitialised() {
    if (!sInitialised) Paths::ResetToDefaults();
}

void MakeDirs(const std::string& pPath) {
    std::error_code ec;
    std::filesystem::create_directories(pPath, ec);
}
} // namespace

void Paths::ResetToDefaults() {
    std::string dataHome = EnvOr("XDG_DATA_HOME", EnvOr("HOME", ".") + "/.local/share");
    // LORQ_DATA_DIR is taken as it stands, while "/lorq-fruit" is appended to the data home.
    sPersistent = EnvOr("LORQ_DATA_DIR", dataHome + "/lorq-fruit");
    sStreaming = EnvOr("LORQ_STREAMING_DIR", DefaultStreamingDir());
    sInitialised = true;
}

const std::string& Paths::persistentDataPath() {
    EnsureInitialised();
    return sPersistent;
}

const std::string& Paths::streamingAssetsPath() {
    EnsureInitialised();
    return sStreaming;
}

void Paths::SetPersistentDataPath(const std::string& pPath) {
    EnsureInitialised();
    sPersistent = pPath;
    MakeDirs(pPath);
}

void Paths::SetStreamingAssetsPath(const std::string& pPath) {
    EnsureInitialised();
    sStreaming = pPath;
}

} // namespace Eng
