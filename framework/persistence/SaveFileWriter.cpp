#include "framework/persistence/SaveFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <unistd.h>

#include "engine/core/WallClock.h"
#include "framework/core/TLogger.h"
#include "framework/core/ThreadManager.h"
#include "framework/core/TovlinApp.h"

namespace Lorq {

namespace {

std::mutex sWritersLock;
std::map<std::string, std::weak_ptr<SaveFileWriter>> sWriters;

bool WriteAll(int pFd, const std::string& pData) {
    std::size_t done = 0;
    while (done < pData.size()) {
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

std::shared_ptr<SaveFileWriter> SaveFileWriter::ForPath(const std::string& pPath) {
    std::lock_guard lock(sWritersLock);
    std::erase_if(sWriters, [](const auto& e) { return e.second.expired(); });
    std::shared_ptr<SaveFileWriter> writer = sWriters[pPath].lock();
    if (!writer) {
        writer = std::make_shared<SaveFileWriter>(pPath);
        sWriters[pPath] = writer;
    }
    return writer;
}

bool SaveFileWriter::busy() {
    std::lock_guard lock(mLock);
    return mRunning || mPending.has_value();
}

void SaveFileWriter::WriteInWorker(std::string pBytes) {
    {
        std::lock_guard lock(mLock);
        mPending = Pending{std::move(pBytes), mChanges};
        if (mRunning) return;  // the running drain picks it up
        mRunning = true;
    }
    // The job holds the writer, not the saver: a saver forgotten meanwhile does not matter.
    TovlinApp::Thread()->RunAsync([self = shared_from_this()] { self->Drain(); });
}

void SaveFileWriter::Drain() {
    for (;;) {
        Pending job;
        {
            std::lock_guard lock(mLock);
            if (!mPending) {
                mRunning = false;
                mIdle.notify_all();
                return;
            }
            job = std::move(*mPending);
            mPending.reset();
        }
        try {
            Write(job.bytes, job.version);
        } catch (const std::exception& e) {
            mFailed = true;
            TLogger::LogEx(e, "Save write failed: " + mPath);
        }
    }
}

bool SaveFileWriter::WriteNow(std::string pBytes) {
    WaitIdle();
    return Write(pBytes, mChanges);
}

void SaveFileWriter::WaitIdle() {
    std::unique_lock lock(mLock);
    mIdle.wait(lock, [this] { return !mRunning && !mPending; });
}

void SaveFileWriter::CancelAndForget() {
    {
        std::unique_lock lock(mLock);
        mPending.reset();
        mIdle.wait(lock, [this] { return !mRunning; });
    }
    mWritten = mChanges;
    mFailed = false;
}

bool SaveFileWriter::Write(const std::string& pBytes, std::uint64_t pVersion) {
    std::lock_guard lock(mWriteLock);
    if (mBlocked) {
        mFailed = true;
        TLogger::Error("Save not written: " + mPath + " holds a save that could not be read or moved aside.");
        return false;
    }
    std::string error;
    if (!WriteAtomically(mPath, pBytes, error)) {
        mFailed = true;
        TLogger::Error("Save write failed, the old file is kept and the save stays unsaved: " + error);
        return false;
    }
    std::uint64_t written = mWritten.load();
    while (written < pVersion && !mWritten.compare_exchange_weak(written, pVersion)) {
    }
    mFailed = false;
    return true;
}

bool SaveFileWriter::WriteAtomically(const std::string& pPath, const std::string& pBytes, std::string& pError) {
    const std::string tmp = pPath + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        pError = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, pBytes) && ::fsync(fd) == 0;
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
    const std::string dir = std::filesystem::path(pPath).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool SaveFileWriter::ReadAll(const std::string& pPath, std::string& pOut, std::string& pError) {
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

std::string SaveFileWriter::MoveAside(const std::string& pPath, std::string& pError) {
    const Eng::CivilTime utc = Eng::WallClock::ToUtc(Eng::WallClock::NowUtcMillis());
    const std::string base = pPath + fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", utc.year, utc.month,
                                                 utc.day, utc.hour, utc.minute, utc.second);
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    std::filesystem::rename(pPath, candidate, ec);
    if (ec) {
        pError = "cannot move " + pPath + " aside: " + ec.message();
        return "";
    }
    return candidate;
}

} // namespace Lorq
