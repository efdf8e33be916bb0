#pragma once
#include <initializer_list>
#include <span>
#include <string>

#include "framework/util/FilerPattern.h"

namespace Lorq {

// File chores over folders of files (save files, patches).
class FileHelper {
public:
    static constexpr const char* kFileSep = "/";

    // The parts joined with "/", none doubled where a part already ends with one.
    static std::string CombinePath(std::span<const std::string> pParts);
    static std::string CombinePath(std::initializer_list<std::string> pParts);
    // Copies the files directly in pSrcDir whose extension matches into pDestDir (created when
    // missing), replacing existing files only when pFouse. Returns the number of files copied.
    static int CopyFileWithFormat(const std::string& pSrcDir, const std::string& pDestDir, const FilerPattern& pPattern, bool pFouse);
    // Deletes the files directly in pSrcDir whose extension matches. Returns the number deleted.
    static int DelFileWithFormat(const std::string& pSrcDir, const FilerPattern& pPattern);
};

} // namespace Lorq
