#pragma once
#include <string>

namespace Eng {

// The two folders a phone engine gives every game: persistent data (saves, preferences) and the
// read-only streaming assets shipped with the build. Settable so every run and test has its own.
class Paths {
public:
    static const std::string& persistentDataPath();
    static const std::string& streamingAssetsPath();
    static void SetPersistentDataPath(const std::string& pPath);
    static void SetStreamingAssetsPath(const std::string& pPath);

    // Defaults: $LORQ_DATA_DIR or $XDG_DATA_HOME/lorq-fruit (~/.local/share/lorq-fruit);
    // $LORQ_STREAMING_DIR or the build's streaming folder next to the executable (installed:
    // <prefix>/share/lorq/StreamingAssets).
    static void ResetToDefaults();
};

} // namespace Eng
