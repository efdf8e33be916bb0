#pragma once
#include <string>
#include <vector>

namespace Eng {

// Whole-file reads and crash-safe writes: a write goes to "<file>.tmp" in the same folder, is
// flushed to disk and renamed over the old file, so a crash leaves the old or the new content.
class AtomicFile {
public:
    [[nodiscard]] static bool Write(const std::string& pPath, const std::string& pBytes, std::string& pError);
    [[nodiscard]] static bool ReadAll(const std::string& pPath, std::string& pOut, std::string& pError);
    // Renames a file that cannot be used to "<file>.corrupt-<UTC time>[-n]" and returns the new
    // path, or "" with pError when it cannot be moved.
    [[nodiscard]] static std::string MoveAside(const std::string& pPath, std::string& pError);
    // Removes the "<file>.tmp" files a killed writer left directly in pFolder and returns their
    // paths. Only for a folder no other process writes (see FolderLock).
    static std::vector<std::string> RemoveStaleTemps(const std::string& pFolder);
    // Called after every completed Write with its path (the browser build flushes its IndexedDB
    // copy of the data folder there). Null: nothing.
    static void SetCommitHook(void (*pHook)(const std::string& pPath));
};

} // namespace Eng
