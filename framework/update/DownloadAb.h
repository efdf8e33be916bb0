#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/update/VersionFile.h"

namespace Lorq {

class UpdaterManager;
class PatchObject;

// The updater's batch download: every bundle of the server version list, with progress over the
// summed sizes, a readable "received/ total" text, and the updater's completion once every file
// has finished (failed files count as finished). The completion runs once per batch. Only when
// every bundle arrived and passed its checks does the new set switch in, in one step
// (PatchFolder::Commit), and kUpdateOver is raised; otherwise nothing of it is used.
class DownloadAb {
public:
    explicit DownloadAb(UpdaterManager* pUpdater);

    void DownloadPatch();
    void HandleEachVersionData(const VersionFile::VersionData& pData);
    void ItemPropress(int pIndex, float pValue);
    void ItemComplete(int pIndex);
    void RefreshProgress();
    void CompleteDownload();
    std::string GetReadableProgress() const;

    std::int64_t totalSize() const { return mTotalFileSize; }
    float downloadSize() const;
    int leftCount() const { return mLeftCount; }
    // Bundles of the last run that did not arrive or were refused (size, digest, disk).
    int failedCount() const { return mFailedCount; }
    const std::vector<std::string>& downloadList() const { return mDownloadList; }
    // The last batch switched the game to its set.
    bool applied() const { return mApplied; }
    // Bundles received so far in the last batch, and how many have finished.
    std::int64_t receivedBytes() const;
    int finishedCount() const { return static_cast<int>(mDownloadList.size()) - mLeftCount; }

    // Lazy mode: the bundles of pAbNames that need an update, switched together (UpdaterManager).
    void DownloadGroup(const std::vector<std::string>& pAbNames, std::function<void(bool)> pDone);

private:
    struct Group {
        std::vector<std::string> names;
        int left = 0;
        int failed = 0;
        std::function<void(bool)> done;
    };
    void SwitchBatch();
    void FinishGroup(Group& pGroup);

    UpdaterManager* mUpdater;
    std::vector<std::string> mDownloadList;
    std::vector<int> mListedSize;
    std::vector<std::int64_t> mDownloadSize;
    std::vector<bool> mFinished;
    std::int64_t mTotalFileSize = 0;
    std::vector<PatchObject*> mAllDownloadObject;
    int mLeftCount = 0;
    int mFailedCount = 0;
    bool mStarted = false;
    bool mApplied = false;
    // Group callbacks that arrive after this object is gone find it expired.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    // Callbacks of an earlier batch carry an older number and are ignored.
    int mBatch = 0;
};

} // namespace Lorq
