#pragma once
#include <string>

#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"
#include "framework/resources/IAssestResponse.h"

namespace Lorq {

class AssetObject;

// What a request asks of a bundle.
enum class LoadAction : int {
    None = 0,
    LoadBundle = 1,   // only the bundle
    LoadAsset = 2,    // one named asset
    LoadAllAsset = 3, // every asset of the bundle
};

// One caller's request for a bundle, queued on its asset object until answered; pooled.
class LoadRequestObject {
public:
    static ObjectPool<LoadRequestObject> sPool;

    ExList<AssetCallback> mCallbackList{5};
    std::string assetName;
    std::string moduleName;
    std::string originalPath; // always empty when loading from bundles
    LoadAction loadAction = LoadAction::None;

    // A cleared pooled request for that module and asset; the reserved asset names "LoadBundle"
    // and "LoadAllAssets" make it a bundle-only or an all-assets request.
    static LoadRequestObject* Get(AssetObject* pAssetObj, const std::string& pModuleName, const std::string& pAssetName);
    static void Release(LoadRequestObject* pRequest);

    LoadRequestObject* AddCallback(AssetCallback pCallback);
    // Calls every callback in the order added with the asset object, then goes back to the pool.
    void CompleteAndRelease(AssetObject* pAssetObj);
    void Clear();
    void CheckOriPath(AssetObject* /*pAssetObj*/) {}
};

} // namespace Lorq
