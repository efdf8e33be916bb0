/*
 * Pools the requests that callers queue for bundle content and runs their callbacks when the
 * answer comes. Get takes an object from the pool and fills it, AddCallback can be chained onto
 * the result, and CompleteAndRelease calls the callbacks and puts the object back. The pointer
 * must not be used after that, since the pool may hand the same object to another caller.
 */
#include "framework/resources/LoadRequestObject.h"

#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/AssetObject.h"

namespace Lorq {

ObjectPool<LoadRequestObject> LoadRequestObject::sPool;

LoadRequestObject* LoadRequestObject::Get(AssetObject* pAssetObj, const std::string& pModuleName, const std::string& pAssetName) {
    LoadRequestObject* request = sPool.Get();
    request->Clear();
    request->moduleName = pModuleName;
    request->assetName = pAssetName;
    // The name alone picks the action; one that matches neither reserved name is taken as a single
    // asset.
    if (pAssetName == AssetManager::kBundleName) request->loadAction = LoadAction::LoadBundle;
    else if (pAssetName == AssetManager::kAllAssetsName) request->loadAction = LoadAction::LoadAllAsset;
    else request->loadAction = LoadAction::LoadAsset;
    request->CheckOriPath(pAssetObj);
    return request;
}

void LoadRequestObject::Release(LoadRequestObject* pRequest) {
    if (!pRequest) return;
    pRequest->Clear();
    sPool.Release(pRequest);
}

LoadRequestObject* LoadRequestObject::AddCallback(AssetCallback pCallback) {
    mCallbackList.Add(std::move(pCallback));
    return this;
}

void LoadRequestObject::CompleteAndRelease(AssetObject* pAssetObj) {
    for (int i = 0; i < mCallbackList.Count(); ++i) {
        AssetCallback& callback = mCallbackList[i];
        // AddCallback stores what it is given without a check, so an empty callback is passed over
        // here.
        if (!callback) continue;
        // Every exception is logged here: one escaping would strand the requests queued behind
        // this one, and the callers after it would never hear back.
        try {
            callback(pAssetObj);
        } catch (const TvGameException& e) {
            TLogger::LogEx(e, "");
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "");
        }
    }
    // Comes after the loop because Release empties mCallbackList.
    Release(this);
}

void LoadRequestObject::Clear() {
    mCallbackList.Clear();
    assetName.clear();
    moduleName.clear();
    originalPath.clear();
    loadAction = LoadAction::None;
}

} // namespace Lorq
