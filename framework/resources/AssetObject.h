#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/LifeToken.h"
#include "framework/base/CusListDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/IReference.h"
#include "framework/resources/IAssestResponse.h"

namespace Lorq {

class TaskBase;
class LoadRequestObject;
class AssetObject;

// Where an asset object's loading stands.
enum class LoadStatus : int {
    Free = 0,            // no load task is working on it
    LoadingStart = 1,    // a load task was created and has not started
    LoadingBundle = 2,   // the bundle file is being opened
    LoadingAsset = 3,    // one named asset is being loaded
    LoadingAllAsset = 4, // all assets of the bundle are being loaded
};

// A pointer to a pooled asset object that reads as null once the object went back to the pool
// (or was dropped): every binding of an object has its own token.
struct AssetObjectHandle {
    AssetObject* object = nullptr;
    Eng::LifeToken::Watcher token;

    AssetObject* Get() const { return token.expired() ? nullptr : object; }
};

// One bundle file and the assets taken from it; pooled, keyed by its bundle file name.
class AssetObject : public IReference, public IAssestResponse {
public:
    std::string abLoadPath;
    int abReferenceCount = 0;
    std::shared_ptr<Eng::AssetBundle> assetbundle;
    LoadStatus loadStatus = LoadStatus::Free;
    bool isLoadAllAsset = false;

    void Born() override;
    // Unloads the kept assets that are not object templates (those go with their bundle), then resets.
    void Clear() override;

    const std::string& abName() const override { return mAbName; }
    const std::string& moduleName() const override { return mModuleName; }
    AssetSubType subAssetType() const override { return mSubAssetType; }
    std::shared_ptr<Eng::Asset> loadedAsset() const override { return mLoadedAsset; }
    using IAssestResponse::GetAsset;
    // Destroyed (unloaded) assets are not found.
    std::shared_ptr<Eng::Asset> GetAsset(const std::string& pName) const override;
    const ExList<std::shared_ptr<Eng::Asset>>& GetAllLoadedAssets() override { return mAllAssets.GetList(); }

    void SetAbName(const std::string& pAbName) { mAbName = pAbName; }
    void SetModuleName(const std::string& pModuleName) { mModuleName = pModuleName; }
    void SetSubAssetType(AssetSubType pType) { mSubAssetType = pType; }
    void SetLoadedAsset(std::shared_ptr<Eng::Asset> pAsset) { mLoadedAsset = std::move(pAsset); }

    // The load or dispose task last bound to this object while it is still alive and bound to it;
    // null once it finished, was cancelled or went back to the pool.
    TaskBase* currentTask() const;
    void SetCurrentTask(TaskBase* pTask);

    void ResetData();
    void ChangeStatus(LoadStatus pStatus) { loadStatus = pStatus; }
    AssetObject* AddLoadInfoObject(LoadRequestObject* pRequest);
    // The first queued request, removed from the queue, or null.
    LoadRequestObject* NextRequestObject();
    int requestCount() const { return mAssetLoadingList.Count(); }
    void OnRequestCompleteCallback(LoadRequestObject* pRequest);
    bool IsLoadingBundle() const { return loadStatus == LoadStatus::LoadingStart || loadStatus == LoadStatus::LoadingBundle; }
    bool IsLoadingAllAssets() const { return loadStatus == LoadStatus::LoadingStart || loadStatus == LoadStatus::LoadingAllAsset; }
    bool HasBundle() const { return assetbundle && assetbundle->isLoaded(); }

    CusListDictionary<std::string, std::shared_ptr<Eng::Asset>>& GetAllAssets() { return mAllAssets; }
    // Keeps an asset under a name; a null asset is never kept.
    void KeepAsset(const std::string& pName, std::shared_ptr<Eng::Asset> pAsset);
    // Unloads the kept asset of that key through the engine and forgets it.
    void DelAsset(const std::string& pName);

    void AddReferenceCount();
    void SubReferenceCount() { --abReferenceCount; }
    // Cancels a pending disposal, also when a later load task became the current task; any other
    // task is left alone.
    void CancelDisposeTask();
    // The disposal bound to this object that has not run yet, or null.
    TaskBase* disposeTask() const;
    void SetDisposeTask(TaskBase* pTask);

    // This binding's handle (see AssetObjectHandle).
    AssetObjectHandle handle() const { return {const_cast<AssetObject*>(this), mBindToken.Watch()}; }

    // The dependency bundles whose counts this bundle raised, each once.
    bool HoldsDependency(const AssetObject* pDependency) const;
    void AddHeldDependency(AssetObject* pDependency);
    ExList<AssetObjectHandle> TakeHeldDependencies();

    // Load tasks bound to this object that have not finished yet; a disposal waits for them.
    int loadTaskCount() const { return mLoadTaskCount; }
    void AddLoadTask() { ++mLoadTaskCount; }
    void SubLoadTask() {
        if (mLoadTaskCount > 0) --mLoadTaskCount;
    }
    // The load task that is opening the bundle, while it is alive.
    TaskBase* openTask() const;
    void SetOpenTask(TaskBase* pTask);

private:
    static bool IsLive(TaskBase* pTask, int pTaskId);

    CusListDictionary<std::string, std::shared_ptr<Eng::Asset>> mAllAssets;
    ExList<LoadRequestObject*> mAssetLoadingList;
    std::string mAbName;
    std::string mModuleName;
    AssetSubType mSubAssetType = AssetSubType::UIModule;
    std::shared_ptr<Eng::Asset> mLoadedAsset;

    TaskBase* mCurrentTask = nullptr;
    int mCurrentTaskId = 0;
    TaskBase* mOpenTask = nullptr;
    int mOpenTaskId = 0;
    TaskBase* mDisposeTask = nullptr;
    int mDisposeTaskId = 0;
    int mLoadTaskCount = 0;
    Eng::LifeToken mBindToken;
    ExList<AssetObjectHandle> mHeldDependencies;
};

} // namespace Lorq
