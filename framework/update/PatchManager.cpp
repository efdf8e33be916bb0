/*
 * Moves pooled patch objects through a waiting list and a running list, driven by the update
 * event. AddDownloadFile only queues; FrameUpdate admits, starts and collects, going by each
 * object's state. A finished object goes back to the pool, so a pointer handed out by
 * AddDownloadFile is good only until the frame update that follows its completion.
 */
#include "framework/update/PatchManager.h"

#include "framework/app/TovlinApp.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

PatchManager::PatchManager() : mPool([](PatchObject* p) { p->Init(); }, [](PatchObject* p) { p->Dispose(); }) {}

PatchManager::~PatchManager() = default;

void PatchManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        TovlinApp::Mono()->update().Add(this, &PatchManager::FrameUpdate);
    } else if (pState == ModuleState::Dispose) {
        TovlinApp::Mono()->update().Remove(this, &PatchManager::FrameUpdate);
        ReleaseAll();
    }
}

PatchObject* PatchManager::AddDownloadFile(const std::string& pFile) {
    PatchObject* p = mPool.Get();
    p->SetAbName(pFile);
    mWaitList.Add(p);
    ++mWaitCount;
    return p;
}

// Keeps the order of pFiles, so position i in the result belongs to name i.
std::vector<PatchObject*> PatchManager::AddDownloadAbFiles(const std::vector<std::string>& pFiles) {
    std::vector<PatchObject*> objects;
    objects.reserve(pFiles.size());
    for (const std::string& f : pFiles) objects.push_back(AddDownloadFile(f));
    return objects;
}

void PatchManager::FrameUpdate() {
    if (mDownloadingCount < kMaxDownloading && mWaitCount > 0) {
        mDownloadingList.Add(mWaitList.PopFirst());
        --mWaitCount;
        ++mDownloadingCount;
    }
    if (mDownloadingCount == 0) return;
    // Finished objects are gathered first and removed afterwards, because removing inside the
    // index walk would make it skip the object that moves into the gap.
    mDelList.Clear();
    // By index: a start may fail at once and complete, which only changes the object's state.
    for (int i = 0; i < mDownloadingList.Count(); ++i) {
        PatchObject* p = mDownloadingList[i];
        switch (p->state) {
            case PatchState::Prepare: p->StartDownload(); break;
            case PatchState::Downloading: break;
            case PatchState::Complete:
            case PatchState::None: mDelList.Add(p); break;
        }
    }
    for (PatchObject* p : mDelList) {
        // The count drops only for an object that was really in the list, which keeps it equal to
        // the list's length.
        if (!mDownloadingList.Remove(p)) continue;
        --mDownloadingCount;
        mPool.Release(p);
    }
    mDelList.Clear();
}

void PatchManager::ReleaseAll() {
    for (PatchObject* p : mWaitList) mPool.Release(p);
    for (PatchObject* p : mDownloadingList) mPool.Release(p);
    mWaitList.Clear();
    mDownloadingList.Clear();
    mDelList.Clear();
    mPool.Clear();
    mWaitCount = 0;
    mDownloadingCount = 0;
}

} // namespace Lorq
