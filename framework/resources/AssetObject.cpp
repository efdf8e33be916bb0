/*
 * Holds the state of one bundle: its open file, kept assets, queued requests, bound tasks and the
 * dependencies it has counted. Tasks are stored as a pointer plus the id they had when bound, and
 * the getters return null once that binding is over. Requests wait in a first-in, first-out queue
 * until a load task takes them. ResetData ends a binding by emptying this state and renewing the
 * token, which turns outstanding handles null.
 */
#include "framework/resources/AssetObject.h"

#include "framework/app/ModuleHub.h"
#include "framework/resources/LoadRequestObject.h"
#include "framework/scheduling/TaskManager.h"

namespace Lorq {

void AssetObject::Born() { ResetData(); }

void AssetObject::Clear() {
    for (const auto& asset : mAllAssets)
        if (asset && asset->kind() != Eng::AssetKind::Template) asset->Unload();
    ResetData();
}

// abLoadPath, the bundle name and the sub asset type survive a reset, so whoever reuses the object
// must set them again. The bundle pointer is only dropped here, not unloaded.
void AssetObject::ResetData() {
    abReferenceCount = 0;
    assetbundle.reset();
    mCurrentTask = nullptr;
    mCurrentTaskId = 0;
    mOpenTask = nullptr;
    mOpenTaskId = 0;
    mDisposeTask = nullptr;
    mDisposeTaskId = 0;
    mLoadTaskCount = 0;
    loadStatus = LoadStatus::Free;
    isLoadAllAsset = false;
    mLoadedAsset.reset();
    mModuleName.clear();
    // Requests still queued go back to their pool; nobody can serve them any more.
    for (LoadRequestObject* request : mAssetLoadingList) LoadRequestObject::Release(request);
    mAssetLoadingList.Clear();
    mAllAssets.Clear();
    mHeldDependencies.Clear();
    // A new binding: handles to the previous one read as null from now on.
    mBindToken.Renew();
}

bool AssetObject::IsLive(TaskBase* pTask, int pTaskId) {
    // Pooled tasks are reused, so the pointer alone is not enough: if a task was bound with id 7
    // and the same object now has id 12, the binding is dead. The task is read even after it
    // finished, so it must stay allocated.
    return pTask && pTask->taskId == pTaskId && pTask->status != TaskStatus::Free && pTask->status != TaskStatus::Finished;
}

TaskBase* AssetObject::currentTask() const { return IsLive(mCurrentTask, mCurrentTaskId) ? mCurrentTask : nullptr; }

void AssetObject::SetCurrentTask(TaskBase* pTask) {
    mCurrentTask = pTask;
    mCurrentTaskId = pTask ? pTask->taskId : 0;
}

TaskBase* AssetObject::openTask() const { return IsLive(mOpenTask, mOpenTaskId) ? mOpenTask : nullptr; }

void AssetObject::SetOpenTask(TaskBase* pTask) {
    mOpenTask = pTask;
    mOpenTaskId = pTask ? pTask->taskId : 0;
}

TaskBase* AssetObject::disposeTask() const { return IsLive(mDisposeTask, mDisposeTaskId) ? mDisposeTask : nullptr; }

void AssetObject::SetDisposeTask(TaskBase* pTask) {
    mDisposeTask = pTask;
    mDisposeTaskId = pTask ? pTask->taskId : 0;
}

AssetObject* AssetObject::AddLoadInfoObject(LoadRequestObject* pRequest) {
    mAssetLoadingList.Add(pRequest);
    return this;
}

LoadRequestObject* AssetObject::NextRequestObject() {
    if (mAssetLoadingList.Empty()) return nullptr;
    LoadRequestObject* request = mAssetLoadingList[0];
    // The request leaves the queue before it is served, so the caller now owns it and a later
    // ResetData will not release it a second time.
    mAssetLoadingList.RemoveAt(0);
    return request;
}

void AssetObject::OnRequestCompleteCallback(LoadRequestObject* pRequest) {
    if (!pRequest) return;
    // The asset and module name are set before completion because the callbacks receive this
    // object and may read them. The request must not be used after CompleteAndRelease.
    mLoadedAsset = GetAsset(pRequest->assetName);
    mModuleName = pRequest->moduleName;
    pRequest->CompleteAndRelease(this);
}

std::shared_ptr<Eng::Asset> AssetObject::GetAsset(const std::string& pName) const {
    // The search compares each asset's own name, not the key it was kept under, and the first
    // match wins.
    for (const auto& asset : mAllAssets)
        if (asset && !asset->destroyed() && asset->name == pName) return asset;
    return nullptr;
}

void AssetObject::KeepAsset(const std::string& pName, std::shared_ptr<Eng::Asset> pAsset) {
    if (!pAsset) return;
    mAllAssets.Add(pName, std::move(pAsset));
}

void AssetObject::DelAsset(const std::string& pName) {
    std::shared_ptr<Eng::Asset> asset;
    if (!mAllAssets.TryGetValue(pName, asset)) return;
    if (asset) asset->Unload();
    mAllAssets.Remove(pName);
    isLoadAllAsset = false; // an all-assets request must load it again
}

void AssetObject::AddReferenceCount() {
    ++abReferenceCount;
    // A bundle waiting to close at count 0 is wanted again at 1, so its disposal is dropped.
    CancelDisposeTask();
}

void AssetObject::CancelDisposeTask() {
    TaskBase* task = disposeTask();
    if (!task) return;
    ModuleHub::Task()->Cancel(task);
    // If a load task was bound after the disposal, it is the current task and must stay so.
    if (currentTask() == task) SetCurrentTask(nullptr);
    SetDisposeTask(nullptr);
}

bool AssetObject::HoldsDependency(const AssetObject* pDependency) const {
    // A dependency that went back to the pool reads as null here, so an object reused at the same
    // address is not taken for one already counted.
    for (const AssetObjectHandle& held : mHeldDependencies)
        if (held.Get() == pDependency) return true;
    return false;
}

void AssetObject::AddHeldDependency(AssetObject* pDependency) {
    // Entries of objects gone back to the pool are dropped on the way.
    mHeldDependencies.RemoveAll([](const AssetObjectHandle& h) { return h.Get() == nullptr; });
    mHeldDependencies.Add(pDependency->handle());
}

ExList<AssetObjectHandle> AssetObject::TakeHeldDependencies() {
    ExList<AssetObjectHandle> held = std::move(mHeldDependencies);
    // A moved-from list is not sure to be empty, so a fresh one is assigned.
    mHeldDependencies = ExList<AssetObjectHandle>();
    return held;
}

} // namespace Lorq
