/*
 * Replaces files whole, reads them whole, and tidies up around damaged or abandoned ones. A write
 * goes to a temporary file beside the target, is flushed to disk, and is then renamed over it, so
 * a reader sees the old or the new content and not a mixture. Failures come back through pError
 * rather than as exceptions from the file calls.
 */
#include "engine/base/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/base/WallClock.h"

namespace Eng {

namespace {
void (*sCommitHook)(const std::string&) = nullptr;

bool WriteAll(int pFd, const std::string& pData) {
    std::size_t done = 0;
    while (done < pData.size()) {
        // One write may take only part of the data, so the rest is sent again from where it
        // stopped; an interrupting signal is no failure.
        const ssize_t n = ::write(pFd, pData.data() + done, pData.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool AtomicFile::Write(const std::string& pPath, const std::string& pBytes, std::string& pError) {
    const std::filesystem::path file(pPath);
    std::error_code ec;
    // An error here is not reported by itself: if the folder is still missing, the open below
    // fails and says so.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string tmp = pPath + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        pError = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    bool ok = WriteAll(fd, pBytes) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno; a close error is reported only when nothing
    // failed before it.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        pError = "cannot write " + tmp + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), pPath.c_str()) != 0) {
        pError = "cannot replace " + pPath + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    // Best effort: the new content is already in place, so a folder that cannot be opened or
    // synced does not fail the write.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Runs only after a successful replacement, on the caller's thread and before Write returns.
    if (sCommitHook) sCommitHook(pPath);
    return true;
}

void AtomicFile::SetCommitHook(void (*pHook)(const std::string& pPath)) { sCommitHook = pHook; }

// After a failure midway, pOut holds the part read so far, so callers must check the result before
// using it.
bool AtomicFile::ReadAll(const std::string& pPath, std::string& pOut, std::string& pError) {
    pOut.clear();
    const int fd = ::open(pPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        pError = "cannot open " + pPath + ": " + std::strerror(errno);
        return false;
    }
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            pError = "cannot read " + pPath + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        pOut.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string AtomicFile::MoveAside(const std::string& pPath, std::string& pError) {
    const CivilTime utc = WallClock::ToUtc(WallClock::NowUtcMillis());
    const std::string base = pPath +
        fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
    std::string candidate = base;
    std::error_code ec;
    // When the name for this second is taken, -1, -2 and so on are tried, so an earlier file set
    // aside is not overwritten.
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    std::filesystem::rename(pPath, candidate, ec);
    if (ec) {
        pError = "cannot move " + pPath + " aside: " + ec.message();
        return "";
    }
    return candidate;
}

// Looks at this folder only, not below it, and lists just the files actually removed. Must not run
// while a Write into the folder is under way, as its temporary file matches too.
std::vector<std::string> AtomicFile::RemoveStaleTemps(const std::string& pFolder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(pFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code typeError;
        // is_regular_file follows links, hence the separate symlink test. A file named just .tmp
        // is kept.
        if (name.size() <= 4 || !name.ends_with(".tmp") || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (std::filesystem::remove(path, typeError)) removed.push_back(path.string());
    }
    return removed;
}

} // namespace Eng
