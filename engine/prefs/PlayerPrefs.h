#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Eng {

// Stored preferences: ints, floats and strings by key, kept in one JSON file. Each key holds one
// value of one kind; reading a key as another kind gives the default.
//
// Writing: setters only mark the store dirty. Save() writes the file when dirty (temporary file,
// flush, fsync, rename), so a crash leaves either the old or the new file. The Application saves
// at once on pause and quit, and hands changes made during a frame to a worker at the frame's end
// (one write at a time); when nothing changed Save() does nothing.
// A failed write is logged once, keeps the changes in memory and is retried by the next Save().
//
// Reading: Open() loads the file. A corrupt file is moved aside ("<name>.corrupt-<time>"), an
// error is logged and the store starts empty. Without Open() the store lives in memory only.
// All operations are thread-safe.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Saves pending changes of the file open before, then loads pFile. False when pFile was
    // corrupt (moved aside) or could not be read.
    static bool Open(const std::filesystem::path& pFile);
    // Saves pending changes, then keeps the store in memory only, empty.
    static void Close();
    static std::filesystem::path filePath();

    static void SetInt(std::string_view pKey, int pValue);
    static int GetInt(std::string_view pKey, int pDefault = 0);
    static void SetFloat(std::string_view pKey, float pValue);
    static float GetFloat(std::string_view pKey, float pDefault = 0.0f);
    static void SetString(std::string_view pKey, std::string_view pValue);
    static std::string GetString(std::string_view pKey, std::string_view pDefault = "");
    static bool HasKey(std::string_view pKey);
    static void DeleteKey(std::string_view pKey);
    static void DeleteAll();

    // Writes pending changes. True when the file is up to date (or the store is memory-only).
    static bool Save();
    static bool isDirty();
};

} // namespace Eng
