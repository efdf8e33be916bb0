#pragma once
#include <filesystem>
#include <string>

namespace Lorq {

// The scrambler keys and the default AES password. They are settings, not code: read once from
// the keys file ($LORQ_KEYS_FILE, else "lorq-keys.json" in the persistent-data folder) over
// compiled-in defaults. Values are never logged. The text-scrambler key must match the one the
// server uses for its version lists.
struct MixKeyValues {
    char aesFillChar = 0;        // pads short AES key texts (one ASCII letter)
    std::string defaultPassword; // AES password for callers that have none
    std::string base64MixKey;    // key of MixTool::EncodeBaseStr / DecodeBaseStr
    std::string saveFileKey;     // key of the scrambled save files
};

class MixKeys {
public:
    static constexpr const char* kFileName = "lorq-keys.json";
    static constexpr const char* kEnvVar = "LORQ_KEYS_FILE";

    // The values in force; the first call loads the keys file (missing file: defaults).
    static MixKeyValues Current();
    static MixKeyValues Defaults();
    static std::filesystem::path DefaultFile();

    // Replaces the values in force with the defaults overlaid by the file's members. A missing
    // file keeps the defaults and succeeds unless pMustExist (a file someone named: it is then
    // logged and the result is false); a malformed file or an invalid member (empty key, wrong
    // form) is logged by name, that value keeps its default, and the result is false.
    static bool Load(const std::filesystem::path& pFile, bool pMustExist = false);
    // True when $LORQ_KEYS_FILE names a file, which then must exist.
    static bool NamedByEnvironment();
    static void ResetToDefaults();
};

} // namespace Lorq
