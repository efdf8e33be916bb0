/*
 * Writes save files on worker threads or on the calling thread, with one shared writer per path.
 * WriteInWorker leaves the bytes in a single pending slot, and Drain empties it until nothing is
 * left. Each write carries the change count it was made at, from which isDirty tells whether newer
 * changes remain. Failures are tracked per writer and summed in a process-wide count.
 */
#include "framework/persistence/SaveFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/base/AtomicFile.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/ThreadManager.h"

namespace Lorq {

namespace {

std::mutex sWritersLock;
// Weak pointers, so the map keeps no writer alive; ForPath clears out expired entries.
std::map<std::string, std::weak_ptr<SaveFileWriter>> sWriters;

// Number of living writers whose mFailed is set. It moves only together with a flip of that flag,
// which keeps the two in step.
std::atomic<int> sFailing{0};
std::mutex sFailureLock;
std::string sLastFailure;

} // namespace

std::shared_ptr<SaveFileWriter> SaveFileWriter::ForPath(const std::string& pPath) {
    // Held through lookup and creation, so two callers asking for one path at once get the same
    // writer.
    std::lock_guard lock(sWritersLock);
    std::erase_if(sWriters, [](const auto& e) { return e.second.expired(); });
    std::shared_ptr<SaveFileWriter> writer = sWriters[pPath].lock();
    if (!writer) {
        writer = std::make_shared<SaveFileWriter>(pPath);
        sWriters[pPath] = writer;
    }
    return writer;
}

SaveFileWriter::~SaveFileWriter() {
    if (mFailed) --sFailing;
}

int SaveFileWriter::failingCount() { return sFailing.load(); }

std::string SaveFileWriter::lastFailure() {
    std::lock_guard lock(sFailureLock);
    return sLastFailure;
}

void SaveFileWriter::SetFailed(const std::string& pReason) {
    {
        std::lock_guard lock(sFailureLock);
        sLastFailure = pReason;
    }
    // The exchange lets only the first failure in a row count and log; the reason above is
    // refreshed on every failure.
    if (mFailed.exchange(true)) return;
    ++sFailing;
    TLogger::Error(pReason + " (further failures of this file are not logged until it is written again)");
}

void SaveFileWriter::SetWritten() {
    if (!mFailed.exchange(false)) return;
    --sFailing;
    TLogger::Debug("Save written again: " + mPath);
}

bool SaveFileWriter::busy() {
    std::lock_guard lock(mLock);
    return mRunning || mPending.has_value();
}

void SaveFileWriter::WriteInWorker(std::string pBytes) {
    {
        std::lock_guard lock(mLock);
        // Replaces older bytes still waiting. mChanges is noted now, so a change made after
        // queuing leaves the file dirty: queued at 4 and changed to 5, the finished write records
        // 4.
        mPending = Pending{std::move(pBytes), mChanges};
        if (mRunning) return; // the running drain picks it up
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
                // Cleared under the same lock that found the slot empty. New bytes are therefore
                // either seen by this loop or start a new job, never stranded.
                mRunning = false;
                mIdle.notify_all();
                return;
            }
            job = std::move(*mPending);
            mPending.reset();
        }
        // Runs without mLock, so new bytes can be queued during a slow write. An exception
        // escaping here would leave mRunning set and WaitIdle waiting forever.
        try {
            Write(job.bytes, job.version);
        } catch (const std::exception& e) {
            SetFailed("Save write failed: " + mPath + ": " + e.what());
        }
    }
}

bool SaveFileWriter::WriteNow(std::string pBytes) {
    // Older bytes must land first, or they could overwrite these newer ones.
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
        // Emptied before the wait, so a running Drain finds nothing further to write and stops.
        mPending.reset();
        mIdle.wait(lock, [this] { return !mRunning; });
    }
    mWritten = mChanges;
    if (mFailed.exchange(false)) --sFailing;
}

bool SaveFileWriter::Write(const std::string& pBytes, std::uint64_t pVersion) {
    std::lock_guard lock(mWriteLock);
    if (mBlocked) {
        SetFailed("Save not written: " + mPath + " holds a save that could not be read or moved aside.");
        return false;
    }
    std::string error;
    if (!Eng::AtomicFile::Write(mPath, pBytes, error)) {
        SetFailed("Save write failed, the old file is kept and the save stays unsaved: " + error);
        return false;
    }
    std::uint64_t written = mWritten.load();
    // Raises mWritten to pVersion but never lowers it: with 5 recorded, finishing version 3 leaves
    // 5. A failed exchange reloads written and the test is repeated.
    while (written < pVersion && !mWritten.compare_exchange_weak(written, pVersion)) {}
    SetWritten();
    return true;
}

} // namespace Lorq
