#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Lorq {

// Typed access to the engine's stored preferences with the framework's defaults (0, "", 0.0)
// and the write-once device id. Main thread. Nothing here forces the store to disk.
class PersistHelper {
public:
    static constexpr const char* kUdid = "game_kudid_1_xf";

    static std::string LoadUDID();
    // Stored only when no id is stored yet and pValue is longer than 10 characters.
    static void SaveUDID(std::string_view pValue);

    static void SetInt(std::string_view pKey, int pValue);
    static int GetInt(std::string_view pKey);
    // 64-bit values (time stamps): stored as an int while they fit, so older readers and files
    // keep working, and as decimal text beyond that.
    static void SetLong(std::string_view pKey, std::int64_t pValue);
    static std::int64_t GetLong(std::string_view pKey);
    static void SetString(std::string_view pKey, std::string_view pValue);
    static std::string GetString(std::string_view pKey);
    // Floats are stored as their shortest text; a stored text that is not a number reads as 0.
    static void SetFloat(std::string_view pKey, float pValue);
    static float GetFloat(std::string_view pKey);
    static bool HasKey(std::string_view pKey);
    static void Delete(std::string_view pKey);
};

} // namespace Lorq
