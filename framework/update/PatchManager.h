#pragma once
#include <string>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/TvGameModule.h"
#include "framework/update/PatchObject.h"

namespace Lorq {

// Queues patch bundle downloads and runs at most five at a time, admitting one per frame.
class PatchManager : public TvGameModule {
public:
    static constexpr int kMaxDownloading = 5;

    PatchManager();
    ~PatchManager() override;

    void OnEvent(ModuleState pState) override;

    // Queues a bundle (name without extension); the caller then sets index and callbacks.
    PatchObject* AddDownloadFile(const std::string& pFile);
    std::vector<PatchObject*> AddDownloadAbFiles(const std::vector<std::string>& pFiles);

    int waitCount() const { return mWaitCount; }
    int downloadingCount() const { return mDownloadingCount; }

private:
    void FrameUpdate();
    void ReleaseAll();

    ObjectPool<PatchObject> mPool;
    ExList<PatchObject*> mWaitList;
    int mWaitCount = 0;
    ExList<PatchObject*> mDownloadingList;
    int mDownloadingCount = 0;
    ExList<PatchObject*> mDelList;
};

} // namespace Lorq
