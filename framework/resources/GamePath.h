#pragma once
#include <string>
#include <string_view>

namespace Lorq {

// The bundle folders: built-in (streaming assets + "/res"), patch (persistent data + "/res") and
// the patch temporary folder, over the engine's settable folders (Eng::Paths).
//
// A file name joined onto a folder must stay inside it: relative, no ".." part, no backslash or
// control character. Anything else is refused, logged, and gives "".
class GamePath {
public:
    static constexpr const char* kArtRoot = "Assets/Game/ArtRes";

    static std::string interAssetsPath();
    static std::string patchAssetsPath();
    static std::string patchTempAssetsPath();

    static std::string GetInterPath(std::string_view f);
    static std::string GetPatchPath(std::string_view f);
    static std::string GetPersistDataPath(std::string_view f);
    // The persistent-data copy when that file exists, else the built-in one.
    static std::string GetLocalPath(std::string_view f);

    static bool IsSafeRelativePath(std::string_view f);
};

} // namespace Lorq
