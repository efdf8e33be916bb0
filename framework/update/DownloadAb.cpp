/*
 * Downloads one batch of bundles and folds their separate progress into a single figure for the
 * updater. DownloadPatch builds parallel lists in which one index means the same bundle in names,
 * sizes, received bytes and finished flags, then queues the names with the patch manager. Each
 * patch object reports back through ItemPropress and ItemComplete, and the last completion tells
 * the updater that the batch is over.
 */
#include "framework/update/DownloadAb.h"

#include <algorithm>
#include <numeric>

#include "framework/app/TovlinApp.h"
#include "framework/resources/LanguageManager.h"
#include "framework/update/PatchManager.h"
#include "framework/update/UpdaterManager.h"
#include "framework/util/MemUtil.h"

namespace Lorq {

DownloadAb::DownloadAb(UpdaterManager* pUpdater) : mUpdater(pUpdater) {}

void DownloadAb::DownloadPatch() {
    ++mBatch;
    mStarted = true;
    mDownloadList.clear();
    mListedSize.clear();
    mTotalFileSize = 0;
    mUpdater->versionFile()->HandleData([this](const VersionFile::VersionData& d) { HandleEachVersionData(d); });
    mLeftCount = static_cast<int>(mDownloadList.size());
    mFailedCount = 0;
    mDownloadSize.assign(mDownloadList.size(), 0);
    mFinished.assign(mDownloadList.size(), false);
    mAllDownloadObject.clear();
    if (mDownloadList.empty()) {
        CompleteDownload();
        return;
    }
    mUpdater->ShowMessage(TovlinApp::Lang()->Get("正在下载补丁"));
    mUpdater->RefreshProgress(0);
    mAllDownloadObject = TovlinApp::Patch()->AddDownloadAbFiles(mDownloadList);
    const int batch = mBatch;
    // Queued objects start in the patch manager's FrameUpdate, so index and callbacks are in place
    // before the first request.
    for (int i = 0; i < static_cast<int>(mAllDownloadObject.size()); ++i) {
        mAllDownloadObject[i]
            ->SetIndex(i)
            ->SetPropress([this, batch](int pIndex, float pValue) {
                if (batch == mBatch) ItemPropress(pIndex, pValue);
            })
            ->SetComplete([this, batch](int pIndex) {
                if (batch == mBatch) ItemComplete(pIndex);
            });
    }
}

void DownloadAb::HandleEachVersionData(const VersionFile::VersionData& pData) {
    // A repeated name would be downloaded twice and its size counted twice in the total.
    if (std::find(mDownloadList.begin(), mDownloadList.end(), pData.abName) != mDownloadList.end()) return;
    mDownloadList.push_back(pData.abName);
    mListedSize.push_back(pData.size);
    mTotalFileSize += pData.size;
}

void DownloadAb::ItemPropress(int pIndex, float pValue) {
    if (pIndex < 0 || pIndex >= static_cast<int>(mDownloadSize.size())) return;
    // A 2000-byte bundle at 0.25 counts as 500 received bytes.
    mDownloadSize[pIndex] = static_cast<std::int64_t>(static_cast<double>(mListedSize[pIndex]) * pValue);
    RefreshProgress();
}

void DownloadAb::ItemComplete(int pIndex) {
    // The finished flag drops a second report for the same index, which would bring mLeftCount to
    // zero too early.
    if (pIndex < 0 || pIndex >= static_cast<int>(mFinished.size()) || mFinished[pIndex]) return;
    mFinished[pIndex] = true;
    // stored is already final here: the patch object sets it before it runs the completion.
    if (pIndex < static_cast<int>(mAllDownloadObject.size()) && !mAllDownloadObject[pIndex]->stored) ++mFailedCount;
    if (--mLeftCount == 0) CompleteDownload();
}

void DownloadAb::RefreshProgress() {
    mUpdater->RefreshProgress(mTotalFileSize > 0 ? downloadSize() / static_cast<float>(mTotalFileSize) : 0.0f);
}

void DownloadAb::CompleteDownload() { mUpdater->AllComplete(); }

float DownloadAb::downloadSize() const {
    // Summed as integers and converted once, since adding to a large float would lose small
    // amounts.
    return static_cast<float>(std::accumulate(mDownloadSize.begin(), mDownloadSize.end(), std::int64_t{0}));
}

std::string DownloadAb::GetReadableProgress() const {
    if (!mStarted) return "";
    return MemUtil::FormatByte(downloadSize()) + "/ " + MemUtil::FormatByte(static_cast<float>(mTotalFileSize));
}

} // namespace Lorq
