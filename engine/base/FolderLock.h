#pragma once
#include <string>

namespace Eng {

// One process per folder: an advisory lock (flock) on "<folder>/.lock", taken for the life of the
// object. The system drops it when the process ends, however it ends, so a kill never leaves the
// folder locked. The lock file holds the holder's process id, for the message of the next one.
class FolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class State {
        Held,        // this process has the folder
        InUse,       // another process has it
        Unavailable, // no lock file can be made or opened (a read-only or full folder): nothing held
    };

    // Makes the folder when missing.
    explicit FolderLock(const std::string& pFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return mState; }
    // InUse: who holds it ("process 1234" when known); Unavailable: why.
    const std::string& detail() const { return mDetail; }

private:
    int mFd = -1;
    State mState = State::Unavailable;
    std::string mDetail;
};

} // namespace Eng
