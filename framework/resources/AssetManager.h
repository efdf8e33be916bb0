#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleManifest.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/TvGameModule.h"
#include "framework/resources/AssetObject.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/IAssestResponse.h"
#include "framework/resources/LoadRequestObject.h"

namespace Lorq {

class TaskBase;
class AssetLoadTask;
class AssetDisposeTask;

// Loads every asset from the engine's bundles. One asset object per bundle file: a bundle is
// opened once (after the bundles it depends on), its assets are loaded on demand and kept, and
// it is closed 5 frames after it is released. Patch bundles take the place of built-in bundles of
// the same file name. Answers come on the main thread: at once when the asset is kept, otherwise
// from a task in a later frame.
class AssetManager : public TvGameModule {
public:
    static constexpr const char* kBundleName = "LoadBundle";
    static constexpr const char* kAllAssetsName = "LoadAllAssets";
    static constexpr const char* kAutoUnloadUnusedAssetTimerKey = "kAutoUnloadUnusedAssetTimerKey";
    static constexpr float kAutoGcDelay = 5.0f;

    ~AssetManager() override;

    int priority() const override { return ModulePriorityId::kTop; }
    void OnEvent(ModuleState pState) override;

    // One named asset; the reserved names kBundleName and kAllAssetsName ask for the bundle only
    // or for all of its assets. An empty module or asset name is an error and is never answered.
    void LoadAsset(AssetSubType pType, const std::string& pModuleName, const std::string& pAssetName, AssetCallback pCallback);
    void LoadBundle(AssetSubType pType, const std::string& pModuleName, AssetCallback pCallback);
    void LoadAllAssets(AssetSubType pType, const std::string& pModuleName, AssetCallback pCallback);
    // The bundle's asset object (created empty when new), for reading assets already loaded.
    IAssestResponse* GetAssetResponse(AssetSubType pType, const std::string& pModuleName);

    // Schedules a full disposal: the bundle closes and its assets are unloaded.
    void DelBundle(AssetSubType pType, const std::string& pModuleName);
    void DelBundle(IAssestResponse* pResponse);
    // Schedules closing an open bundle only; assets taken from it stay usable and kept.
    void UnloadLink(const std::string& pAbName);
    void DelAsset(AssetSubType pType, const std::string& pModuleName, const std::string& pAssetName);
    void UnloadAsset(const std::shared_ptr<Eng::Asset>& pAsset);
    void UnloadUnuseAssets();

    void ReLoadFiles();
    void LoadPatchFiles();
    void LoadBaseManifest();
    void LoadBundleManifest();
    void ClearManifest();
    void ClearAll();
    // Where a bundle file is read from (PatchFolder::GetLoadPath: the one answer).
    std::string GetLoadPath(const std::string& pAbNameWithExt) const;

    // Bundles that switched as a group: their objects not yet open read the switched files.
    void RepointUnopened(const std::vector<std::string>& pAbFullNames);

    // Used by the load and dispose tasks.
    AssetObject* GetAssetObject(const std::string& pAbFullName);
    AssetObject* GetNewAssetObject();
    void RemoveAssetObject(AssetObject* pAssetObj);
    void AddAssetObjectReference(AssetObject* pAssetObj);
    void SubAssetObjectReference(AssetObject* pAssetPbj);
    void CheckLoadAsset(AssetObject* pAssetObj, LoadRequestObject* pRequestObj);
    AssetLoadTask* CheckLoadBundle(AssetObject* pAssetObj, LoadRequestObject* pRequestObj);
    void ParseBundleDependenceTask(AssetLoadTask* pOriTask);
    void AddBundleDependence(AssetLoadTask* pOriTask);
    void RemoveDependence(AssetObject* pAssetObject);
    AssetDisposeTask* CreateDisposeTask(AssetObject* pObject, bool pIsAll);
    void OnDisposeFinish(TaskBase* pTask);
    void AutoGcAsset();

    // The asset object of a bundle file name, or null (never creates one).
    AssetObject* FindAssetObject(const std::string& pAbFullName) const;
    const std::shared_ptr<Eng::AssetBundleManifest>& manifest() const { return mManifest; }
    const ExDictionary<std::string, bool>& patchMap() const;
    int assetObjectCount() const { return mAllAsset.Count(); }

private:
    LoadRequestObject* MakeRequest(AssetObject* pAssetObj, const std::string& pModuleName, const std::string& pAssetName,
                                   AssetCallback pCallback);

    std::shared_ptr<Eng::AssetBundleManifest> mManifest;
    ExDictionary<std::string, AssetObject*> mAllAsset;
    bool mEventBound = false;
};

} // namespace Lorq
