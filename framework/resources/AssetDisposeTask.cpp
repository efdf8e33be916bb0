#include "framework/resources/AssetDisposeTask.h"

#include "framework/app/ModuleHub.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

AssetDisposeTask* AssetDisposeTask::BindData(AssetObject* pData, DisposeType pType) {
    if (mTimerRunning) StopDispose();
    mAssetObj = pData;
    mAssetHandle = pData->handle();
    mDisposeType = pType;
    pData->SetCurrentTask(this);
    pData->SetDisposeTask(this);
    mTimerKey = pData->abName();
    return this;
}

void AssetDisposeTask::Born() {
    TaskBase::Born();
    mAssetObj = nullptr;
    mAssetHandle = {};
    mDisposeType = DisposeType::Link;
    mTimerKey.clear();
    mTimerRunning = mWaitForLoads = false;
}

void AssetDisposeTask::Clear() {
    StopDispose();
    TaskBase::Clear();
    mAssetObj = nullptr;
    mAssetHandle = {};
    mDisposeType = DisposeType::Link;
    mTimerKey.clear();
    mWaitForLoads = false;
}

void AssetDisposeTask::TaskOnStart() {
    if (!Bound()) {
        mAssetObj = nullptr;
        FinishTask();
        return;
    }
    StopDispose();
    mTimerRunning = true;
    // Clear and Cancel stop the timer; the id check also keeps a recycled task from firing.
    const int id = taskId;
    ModuleHub::Timer()
        ->Update([this, id] {
            if (taskId != id || !mTimerRunning) return;
            mTimerRunning = false;
            DisposeBundleImmediate();
        })
        ->SetLoop(1)
        ->SetDelay(kDelayFrames)
        ->SetId(mTimerKey);
}

void AssetDisposeTask::TaskOnUpdate() {
    if (!mWaitForLoads) return;
    AssetObject* obj = Bound();
    if (obj && obj->loadTaskCount() > 0) return;
    mWaitForLoads = false;
    DisposeBundleImmediate();
}

void AssetDisposeTask::TaskOnCancel() { StopDispose(); }

void AssetDisposeTask::StopDispose() {
    // Only this task's own timer: the id is the bundle's, and a newer task may hold it.
    if (!mTimerRunning) return;
    mTimerRunning = false;
    ModuleHub::Timer()->Stop(mTimerKey);
}

void AssetDisposeTask::DisposeBundleImmediate() {
    AssetObject* obj = Bound();
    if (!obj) {
        // The object went back to the pool meanwhile: nothing of it is ours to close.
        mAssetObj = nullptr;
        FinishTask();
        return;
    }
    // A load still serving the object would lose its bundle half-way: close after it.
    if (obj->loadTaskCount() > 0) {
        mWaitForLoads = true;
        return;
    }
    if (obj->HasBundle()) obj->assetbundle->Unload(mDisposeType == DisposeType::All);
    obj->assetbundle.reset();
    // For All the finish callback takes the object back to the pool, which empties it.
    FinishTask();
}

} // namespace Lorq
