#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Lorq {

// The writes of one save file, shared by every saver of that path for the whole process.
//
// Content is made on the main thread and only the bytes reach the worker. One write runs at a
// time; a write queued while another runs replaces any older queued one, so the newest content
// wins. Every write goes to a temporary file that is flushed and renamed over the old one: a
// crash or a failed write leaves the old file whole. Changes are counted, not flagged, so a
// change made while a write runs still counts as unsaved after it.
class SaveFileWriter : public std::enable_shared_from_this<SaveFileWriter> {
public:
    static std::shared_ptr<SaveFileWriter> ForPath(const std::string& pPath);
    explicit SaveFileWriter(std::string pPath) : mPath(std::move(pPath)) {}
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // Save files of the process whose last write failed (a full disk, a read-only folder), and
    // the reason of the latest failure: what a run reports when progress could not be saved.
    static int failingCount();
    static std::string lastFailure();

    const std::string& path() const { return mPath; }

    // Main thread.
    void MarkChanged() { ++mChanges; }
    // Changed since the last completed write, or the last write failed.
    bool isDirty() const { return mChanges > mWritten.load() || mFailed.load(); }
    // A write is queued or running.
    bool busy();

    // Queues pBytes for a worker thread.
    void WriteInWorker(std::string pBytes);
    // Lets queued and running writes finish, then writes pBytes on the calling thread.
    bool WriteNow(std::string pBytes);
    // Lets queued and running writes finish.
    void WaitIdle();
    // Drops a queued write, waits for a running one, and counts everything as saved.
    void CancelAndForget();

    // The file could not be moved aside: it is never overwritten by this process.
    void Block() { mBlocked = true; }
    void Unblock() { mBlocked = false; }
    bool blocked() const { return mBlocked.load(); }

private:
    struct Pending {
        std::string bytes;
        std::uint64_t version = 0;
    };

    void Drain();
    bool Write(const std::string& pBytes, std::uint64_t pVersion);
    // A failed write is logged once, until a write of the file succeeds again (logged too).
    void SetFailed(const std::string& pReason);
    void SetWritten();

    const std::string mPath;
    std::mutex mLock; // mPending, mRunning
    std::condition_variable mIdle;
    std::optional<Pending> mPending;
    bool mRunning = false;
    std::mutex mWriteLock; // one write of the file at a time
    std::uint64_t mChanges = 0;
    std::atomic<std::uint64_t> mWritten{0};
    std::atomic<bool> mFailed{false};
    std::atomic<bool> mBlocked{false};
};

} // namespace Lorq
