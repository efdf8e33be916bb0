/*
 * Holds an exclusive, non-blocking flock on a file inside the folder by keeping its descriptor
 * open for the object's life. The state starts as Unavailable, so the constructor's failure
 * returns need only fill in the detail. The process that wins the lock writes its id into the
 * file, and a process that loses reads it back through Holder.
 */
#include "engine/base/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace Eng {

namespace {

std::string Holder(int pFd) {
    char buf[32] = {};
    const ssize_t n = ::pread(pFd, buf, sizeof(buf) - 1, 0);
    std::string_view text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    // Only plain digits count as an id; an empty file or a failed read gives the vague answer.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return "another process";
    return "process " + std::string(text);
}

} // namespace

FolderLock::FolderLock(const std::string& pFolder) {
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, the open below fails and
    // supplies the reason.
    std::filesystem::create_directories(pFolder, ec);
    const std::string path = (std::filesystem::path(pFolder) / kFileName).string();
    bool writable = true;
    mFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (mFd < 0) {
        // A read-only folder: a lock file left there still works, read-only.
        const std::string why = std::strerror(errno);
        mFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
        if (mFd < 0) {
            mDetail = "cannot make " + path + ": " + why;
            return;
        }
    }
    if (::flock(mFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            mState = State::InUse;
            mDetail = Holder(mFd);
        } else {
            mDetail = "cannot lock " + path + ": " + std::strerror(err);
        }
        ::close(mFd);
        mFd = -1;
        return;
    }
    mState = State::Held;
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Truncated first because ids differ in length: "77" written over "12345" would otherwise
        // leave stray digits behind it.
        const bool written = ::ftruncate(mFd, 0) == 0 && ::pwrite(mFd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
        (void)written; // without it only the next process's message lacks the id
    }
}

FolderLock::~FolderLock() {
    // Closing the last descriptor drops the lock; the file stays for the next process.
    if (mFd >= 0) ::close(mFd);
}

} // namespace Eng
