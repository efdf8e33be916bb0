#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/update/VersionFile.h"

namespace Lorq {

class UpdaterManager;
class PatchObject;

// The updater's batch download: every bundle of the server version list, with progress over the
// summed sizes, a readable "received/ total" text, and the updater's completion once every file
// has finished (failed files count as finished). The completion runs once per batch.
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

private:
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
    // Callbacks of an earlier batch carry an older number and are ignored.
    int mBatch = 0;
};

} // namespace Lorq
