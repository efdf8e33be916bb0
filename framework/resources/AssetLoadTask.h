#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/base/LifeToken.h"
#include "framework/resources/AssetObject.h"
#include "framework/scheduling/TaskBase.h"

namespace Lorq {

class LoadRequestObject;

// Opens an asset object's bundle (at the bundle data offset) and then serves the object's queued
// requests one after the other, loading one or all assets asynchronously. Pooled; started by the
// task manager after the loads of the bundles it depends on.
class AssetLoadTask : public TaskBase {
public:
    // The asset object this task serves; null once unbound.
    AssetObject* assetObj() const { return mAssetObj; }

    AssetLoadTask* BindData(AssetObject* pAssetObj);

    void Clear() override;
    void TaskOnStart() override;

    void CheckLoadAsset();
    void RequestObjectCompleteAndCheckAgain();
    void RealLoadBundle();
    // A lazy patch download finished (or failed): read the patch copy when it is there now.
    void BundleDownloaded(int pIndex);
    // The bundle and every bundle linked to it by dependencies in either direction.
    static std::vector<std::string> LinkedBundles(const std::string& pAbName);
    void RealLoadBundleData();
    void RequestLoadBundleCompleted(Eng::AsyncOperation& pOp);
    void CheckBundleLoadComplete() { CheckLoadAsset(); }
    virtual void RealLoadAllAsset();
    void AssestAllCompleted(Eng::AsyncOperation& pOp);
    virtual void RealLoadAsset();
    void AssestCompleted(Eng::AsyncOperation& pOp);
    void FinishTaskWithCallback();

    // Bundle opens started by load tasks in this process.
    static int openCount() { return sOpenCount; }

private:
    // The bound object while its binding holds (it may have gone back to the pool meanwhile).
    AssetObject* Bound() const { return mAssetObj ? mAssetHandle.Get() : nullptr; }
    void Unbind();
    // Answers every queued request with what the object has (after a failed open).
    void AnswerAllQueued(AssetObject* pObj);

    static inline int sOpenCount = 0;

    AssetObject* mAssetObj = nullptr;
    LoadRequestObject* mRequestObj = nullptr;
    AssetObjectHandle mAssetHandle;
    // Engine completions watch it: a task cleared or recycled meanwhile is not touched.
    Eng::LifeToken mLife;
};

} // namespace Lorq
