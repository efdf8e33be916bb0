/*
 * Downloads bundles either as one full batch or as lazy groups, and both end in a single commit of
 * staged files. DownloadPatch fills parallel vectors in which one index stands for one bundle; the
 * item callbacks update them by that index, and the last completion triggers the switch and then
 * the updater's completion. A group keeps its counters in its own shared Group and leaves the
 * batch state alone. When a file or the commit fails, either path discards what was staged.
 */
#include "framework/update/DownloadAb.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <numeric>

#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/TLogger.h"
#include "framework/events/EventManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LanguageManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"
#include "framework/update/PatchManager.h"
#include "framework/update/UpdaterManager.h"
#include "framework/util/MemUtil.h"

namespace Lorq {

namespace {

std::string LowerHex(std::string pHex) {
    // The cast to unsigned char is needed because std::tolower has undefined behavior for negative
    // char values.
    for (char& c : pHex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pHex;
}

} // namespace

DownloadAb::DownloadAb(UpdaterManager* pUpdater) : mUpdater(pUpdater) {}

void DownloadAb::DownloadPatch() {
    ++mBatch;
    mStarted = true;
    mDownloadList.clear();
    mListedSize.clear();
    mTotalFileSize = 0;
    // This call fills mDownloadList, so the counters and per-bundle vectors below can take their
    // size only after it.
    mUpdater->versionFile()->HandleData([this](const VersionFile::VersionData& d) { HandleEachVersionData(d); });
    mLeftCount = static_cast<int>(mDownloadList.size());
    mFailedCount = 0;
    mApplied = false;
    mDownloadSize.assign(mDownloadList.size(), 0);
    mFinished.assign(mDownloadList.size(), false);
    mAllDownloadObject.clear();
    // An empty list has no item whose completion could bring mLeftCount to zero, so the run is
    // ended here. No switch takes place and mApplied stays false.
    if (mDownloadList.empty()) {
        CompleteDownload();
        return;
    }
    mUpdater->ShowMessage(TovlinApp::Lang()->Get("正在下载补丁"));
    mUpdater->RefreshProgress(0);
    // Object i has to belong to bundle i, because the same index later reads mListedSize,
    // mDownloadSize and mFinished.
    mAllDownloadObject = TovlinApp::Patch()->AddDownloadAbFiles(mDownloadList);
    // The lambdas copy this number while mBatch moves on: a late callback from batch 1 compares 1
    // with 2 and does nothing.
    const int batch = mBatch;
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
    // The first entry for a name wins. A repeat would download the bundle twice and count its size
    // twice in the total.
    if (std::find(mDownloadList.begin(), mDownloadList.end(), pData.abName) != mDownloadList.end()) return;
    mDownloadList.push_back(pData.abName);
    mListedSize.push_back(pData.size);
    mTotalFileSize += pData.size;
}

void DownloadAb::ItemPropress(int pIndex, float pValue) {
    if (pIndex < 0 || pIndex >= static_cast<int>(mDownloadSize.size())) return;
    // Turns a fraction into bytes: 0.25 of a 4000-byte bundle gives 1000. The product is computed
    // in double because float holds whole numbers exactly only up to 16,777,216.
    mDownloadSize[pIndex] = static_cast<std::int64_t>(static_cast<double>(mListedSize[pIndex]) * pValue);
    RefreshProgress();
}

void DownloadAb::ItemComplete(int pIndex) {
    // The mFinished test makes a repeated completion harmless, so mLeftCount drops once per bundle
    // and reaches zero once.
    if (pIndex < 0 || pIndex >= static_cast<int>(mFinished.size()) || mFinished[pIndex]) return;
    mFinished[pIndex] = true;
    // PatchObject sets stored before it runs its completion, so the value is final here. A failed
    // file keeps the bytes of its last progress report, and the shown progress can therefore end
    // below 1.
    const bool stored = pIndex < static_cast<int>(mAllDownloadObject.size()) && mAllDownloadObject[pIndex]->stored;
    if (!stored) ++mFailedCount;
    // A transfer can finish between two polls without a last progress report: an accepted file
    // counts whole.
    if (stored) mDownloadSize[pIndex] = mListedSize[pIndex];
    --mLeftCount;
    RefreshProgress();
    if (mLeftCount == 0) CompleteDownload();
}

void DownloadAb::RefreshProgress() {
    // A total of zero, as when the listed sizes are all 0, reports 0 instead of dividing by zero.
    mUpdater->RefreshProgress(mTotalFileSize > 0 ? downloadSize() / static_cast<float>(mTotalFileSize) : 0.0f);
}

void DownloadAb::CompleteDownload() {
    if (!mDownloadList.empty()) SwitchBatch();
    // Runs after a failed switch too, since SwitchBatch just returns then; applied() and
    // failedCount() tell the outcomes apart.
    mUpdater->AllComplete();
}

void DownloadAb::SwitchBatch() {
    VersionFile* versions = mUpdater->versionFile();
    std::vector<std::string> files;
    for (const std::string& name : mDownloadList) files.push_back(LoadHelper::AbNameWithExtention(name));
    // One failure is enough: with 1 of 40 bundles missing, the staged files of all 40 are
    // discarded and the commit is not tried.
    if (mFailedCount > 0) {
        PatchFolder::DiscardStaged(files);
        mUpdater->SetLastError(
            fmt::format("{} of {} bundles failed (see above): the update is not applied, the game keeps its current bundles", mFailedCount,
                        mDownloadList.size()));
        TLogger::Error("T_UPDATE=" + mUpdater->lastError());
        return;
    }
    std::vector<PatchFolder::Entry> entries;
    for (const std::string& name : mDownloadList)
        if (const VersionFile::VersionData* entry = versions->Find(name))
            entries.push_back({LoadHelper::AbNameWithExtention(name), LowerHex(entry->md5Value), entry->size});
    std::string error;
    if (!PatchFolder::Commit(entries, true, VersionFile::versionNameWithExt(), versions->serverBytes(), error)) {
        PatchFolder::DiscardStaged(files);
        mUpdater->SetLastError("cannot switch to the new bundles: " + error + "; the game keeps its current bundles");
        TLogger::Error("T_UPDATE=" + mUpdater->lastError());
        return;
    }
    // Marking the entries and raising the event come only after a successful commit, so listeners
    // are not told of a set that did not switch.
    for (const std::string& name : mDownloadList) versions->MarkUpdated(name);
    mApplied = true;
    TLogger::Updater(fmt::format("switched to the new set of {} bundles", mDownloadList.size()));
    // Bundles opened from now on come from the new set.
    ModuleHub::Event()->Dispatch(EventId::kUpdateOver);
}

void DownloadAb::DownloadGroup(const std::vector<std::string>& pAbNames, std::function<void(bool)> pDone) {
    VersionFile* versions = mUpdater->versionFile();
    auto group = std::make_shared<Group>();
    group->done = std::move(pDone);
    for (const std::string& name : pAbNames) {
        const VersionFile::VersionData* entry = versions ? versions->Find(name) : nullptr;
        // Unknown names, bundles that need no update and repeats are dropped: for a, b, a with
        // only a outdated, the group holds a once.
        if (entry && entry->needUpdate && std::find(group->names.begin(), group->names.end(), name) == group->names.end())
            group->names.push_back(name);
    }
    if (group->names.empty()) {
        // With nothing to fetch, the callback runs inside this call, before DownloadGroup returns
        // to its caller.
        if (group->done) group->done(true);
        return;
    }
    group->left = static_cast<int>(group->names.size());
    const std::weak_ptr<bool> alive = mAlive;
    for (PatchObject* patch : TovlinApp::Patch()->AddDownloadAbFiles(group->names)) {
        // Each lambda shares ownership of group, which keeps the counters alive after this
        // function returns. The alive test must stay first, because this may no longer exist when
        // the callback arrives.
        patch->SetComplete([this, alive, group, patch](int) {
            if (alive.expired()) return;
            if (!patch->stored) ++group->failed;
            if (--group->left == 0) FinishGroup(*group);
        });
    }
}

// Entered once, when the last bundle of the group has finished. The outcome goes to the log and to
// done; unlike the batch, a group does not set the updater's last error.
void DownloadAb::FinishGroup(Group& pGroup) {
    VersionFile* versions = mUpdater->versionFile();
    std::vector<std::string> files;
    for (const std::string& name : pGroup.names) files.push_back(LoadHelper::AbNameWithExtention(name));
    bool switched = false;
    if (pGroup.failed == 0 && versions) {
        std::vector<PatchFolder::Entry> entries;
        for (const std::string& name : pGroup.names)
            if (const VersionFile::VersionData* entry = versions->Find(name))
                entries.push_back({LoadHelper::AbNameWithExtention(name), LowerHex(entry->md5Value), entry->size});
        std::string error;
        // Passes a list formatted for just this group's names, where the batch passes the server's
        // bytes, because the other bundles have not been switched here.
        switched = PatchFolder::Commit(entries, false, VersionFile::versionNameWithExt(), versions->FormatLocalWith(pGroup.names), error);
        if (!switched) TLogger::Error("T_UPDATE=cannot switch to the new bundles: " + error);
    } else {
        TLogger::Error(fmt::format("T_UPDATE={} of {} bundles of a group failed: the group keeps its current bundles", pGroup.failed,
                                   pGroup.names.size()));
    }
    if (!switched) {
        PatchFolder::DiscardStaged(files);
        // The rest of this run opens the current bundles; the next update run tries again.
        if (versions)
            for (const std::string& name : pGroup.names) versions->SkipUntilNextCheck(name);
    }
    if (switched) {
        for (const std::string& name : pGroup.names) versions->MarkUpdated(name);
        ModuleHub::Event()->Dispatch(EventId::kUpdateOver);
        // An owner waiting for its dependency to open must open its switched file too.
        ModuleHub::Asset()->RepointUnopened(files);
    }
    // A copy: the callback may start the next group.
    const auto done = pGroup.done;
    if (done) TLogger::Guard([&] { done(switched); });
}

// The std::int64_t start value sets the type of the sum; a plain 0 would add in int and could
// overflow on large sets.
std::int64_t DownloadAb::receivedBytes() const { return std::accumulate(mDownloadSize.begin(), mDownloadSize.end(), std::int64_t{0}); }

float DownloadAb::downloadSize() const {
    return static_cast<float>(std::accumulate(mDownloadSize.begin(), mDownloadSize.end(), std::int64_t{0}));
}

std::string DownloadAb::GetReadableProgress() const {
    // Empty until the first batch starts; after that the text keeps showing the latest batch, even
    // once it has finished.
    if (!mStarted) return "";
    return MemUtil::FormatByte(downloadSize()) + "/ " + MemUtil::FormatByte(static_cast<float>(mTotalFileSize));
}

} // namespace Lorq
