#pragma once
#include <string>

#include "framework/resources/AssetObject.h"
#include "framework/scheduling/TaskBase.h"

namespace Lorq {

// Closes an asset object's bundle 5 frames after it was asked to: keeping what was loaded from
// it (Link) or unloading everything and emptying the object (All). Pooled.
class AssetDisposeTask : public TaskBase {
public:
    enum class DisposeType : int { Link = 1, All = 2 };

    static constexpr int kDelayFrames = 5;

    AssetObject* assetObj() const { return mAssetObj; }
    DisposeType disposeType() const { return mDisposeType; }

    AssetDisposeTask* BindData(AssetObject* pData, DisposeType pType);

    void Born() override;
    void Clear() override;
    void TaskOnStart() override;
    void TaskOnUpdate() override;
    void TaskOnCancel() override;

    // Stops this task's own delay timer, if it is running.
    void StopDispose();
    void DisposeBundleImmediate();

private:
    AssetObject* Bound() const { return mAssetObj ? mAssetHandle.Get() : nullptr; }

    AssetObject* mAssetObj = nullptr;
    DisposeType mDisposeType = DisposeType::Link;
    std::string mTimerKey;
    AssetObjectHandle mAssetHandle;
    bool mTimerRunning = false;
    bool mWaitForLoads = false;
};

} // namespace Lorq
