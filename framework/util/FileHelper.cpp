#include "framework/util/FileHelper.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/base/TLogger.h"

namespace Lorq {

namespace fs = std::filesystem;

// {"a/", "b", "c"} gives "a/b/c". Only the end of a part is looked at, so an empty first part
// yields a leading separator.
std::string FileHelper::CombinePath(std::span<const std::string> pParts) {
    std::string path;
    for (size_t i = 0; i < pParts.size(); ++i) {
        path += pParts[i];
        if (i + 1 < pParts.size() && !pParts[i].ends_with(kFileSep)) path += kFileSep;
    }
    return path;
}

std::string FileHelper::CombinePath(std::initializer_list<std::string> pParts) {
    return CombinePath(std::span<const std::string>(pParts.begin(), pParts.size()));
}

namespace {
// Regular files directly in pDir whose extension matches.
std::vector<fs::path> MatchingFiles(const std::string& pDir, const FilerPattern& pPattern) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(pDir, ec)) {
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        const std::string extension = entry.path().extension().string();
        // The extension includes its dot and is matched by suffix, so both "txt" and ".txt" in the
        // pattern accept "a.txt".
        if (!extension.empty() && pPattern.Contains(extension)) files.push_back(entry.path());
    }
    // When the folder cannot be opened the loop body is never entered, and the error is logged
    // here.
    if (ec) TLogger::Error("Can Not Read " + pDir + ": " + ec.message());
    return files;
}
} // namespace

int FileHelper::CopyFileWithFormat(const std::string& pSrcDir, const std::string& pDestDir, const FilerPattern& pPattern, bool pFouse) {
    std::error_code ec;
    if (!fs::is_directory(pSrcDir, ec)) {
        TLogger::Error("Can Not Found " + pSrcDir);
        return 0;
    }
    const std::vector<fs::path> files = MatchingFiles(pSrcDir, pPattern);
    if (!files.empty()) fs::create_directories(pDestDir, ec);
    int copied = 0;
    for (const fs::path& file : files) {
        const std::string dest = pDestDir + kFileSep + file.filename().string();
        std::error_code copyEc;
        const auto options = pFouse ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
        if (fs::copy_file(file, dest, options, copyEc)) ++copied;
        else if (copyEc) TLogger::Error("Can Not Copy " + file.string() + " to " + dest + ": " + copyEc.message());
    }
    return copied;
}

int FileHelper::DelFileWithFormat(const std::string& pSrcDir, const FilerPattern& pPattern) {
    std::error_code ec;
    // A missing folder counts as nothing to delete and is not logged, unlike in the copy.
    if (!fs::is_directory(pSrcDir, ec)) return 0;
    int deleted = 0;
    for (const fs::path& file : MatchingFiles(pSrcDir, pPattern)) {
        std::error_code removeEc;
        if (fs::remove(file, removeEc)) ++deleted;
        else if (removeEc) TLogger::Error("Can Not Delete " + file.string() + ": " + removeEc.message());
    }
    return deleted;
}

} // namespace Lorq
