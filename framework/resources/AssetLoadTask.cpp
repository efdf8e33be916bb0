#include "framework/resources/AssetLoadTask.h"

#include <algorithm>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EditorUtil.h"
#include "framework/base/GameConst.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/LoadRequestObject.h"
#include "framework/resources/PatchFolder.h"

namespace Lorq {

AssetLoadTask* AssetLoadTask::BindData(AssetObject* pAssetObj) {
    mAssetObj = pAssetObj;
    // The raw pointer alone cannot show that the object was recycled; the handle can, and Bound
    // relies on it.
    mAssetHandle = pAssetObj->handle();
    // Completions left from an earlier binding hold the old token and find it expired.
    mLife.Renew();
    pAssetObj->SetCurrentTask(this);
    pAssetObj->ChangeStatus(LoadStatus::LoadingStart);
    // Balanced by SubLoadTask in Unbind. The dispose task waits while this count is above zero, so
    // the bundle is not closed under a running load.
    pAssetObj->AddLoadTask();
    if (!pAssetObj->HasBundle()) pAssetObj->SetOpenTask(this);
    return this;
}

void AssetLoadTask::Unbind() {
    if (AssetObject* obj = Bound()) {
        obj->SubLoadTask();
        // Another load task may have registered itself as the opener since, and its entry must
        // stay.
        if (obj->openTask() == this) obj->SetOpenTask(nullptr);
    }
    mAssetObj = nullptr;
    mAssetHandle = {};
}

void AssetLoadTask::Clear() {
    // Must come before the base Clear so that the object's load count is given back even when the
    // task is cancelled half-way.
    Unbind();
    // A request taken from a queue whose object is gone has nobody left to answer it.
    if (mRequestObj) LoadRequestObject::Release(mRequestObj);
    mRequestObj = nullptr;
    // Expires the tokens held by pending engine callbacks, which can still arrive after the task
    // is back in the pool.
    mLife.End();
    TaskBase::Clear();
}

void AssetLoadTask::TaskOnStart() {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    if (obj->HasBundle()) CheckLoadAsset();
    else RealLoadBundle();
}

void AssetLoadTask::CheckLoadAsset() {
    // Answers that are at hand are given in one pass; the first one needing the engine stops it.
    for (;;) {
        AssetObject* obj = Bound();
        if (!obj) {
            FinishTaskWithCallback();
            return;
        }
        mRequestObj = obj->NextRequestObject();
        if (!mRequestObj) {
            FinishTaskWithCallback();
            return;
        }
        switch (mRequestObj->loadAction) {
            case LoadAction::LoadAllAsset:
                if (!obj->isLoadAllAsset) {
                    RealLoadAllAsset();
                    return;
                }
                break;
            case LoadAction::LoadAsset:
                if (obj->GetAsset(mRequestObj->assetName)) break;
                if (mRequestObj->assetName.empty()) {
                    TLogger::Error("AssetName Is NULL");
                    break;
                }
                RealLoadAsset();
                return;
            default: break;
        }
        LoadRequestObject* request = mRequestObj;
        mRequestObj = nullptr;
        obj->OnRequestCompleteCallback(request);
    }
}

void AssetLoadTask::RequestObjectCompleteAndCheckAgain() {
    LoadRequestObject* request = mRequestObj;
    mRequestObj = nullptr;
    // With the object gone nobody can be answered, so the request is only released; CheckLoadAsset
    // then ends the task.
    if (AssetObject* obj = Bound()) obj->OnRequestCompleteCallback(request);
    else if (request) LoadRequestObject::Release(request);
    CheckLoadAsset();
}

void AssetLoadTask::RealLoadBundle() {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    obj->ChangeStatus(LoadStatus::LoadingBundle);
    // In the lazy hot update a bundle with a newer copy on the server is fetched first.
    // It switches together with every bundle it is linked to by dependencies, either way, so a
    // dependency opened ahead of its owner never comes from another set than the owner.
    if (TovlinApp::BundleHasUpdate(obj->abName())) {
        TovlinApp::DownloadBundleGroup(LinkedBundles(obj->abName()), [this, life = mLife.Watch()](bool) {
            if (!life.expired()) BundleDownloaded(0);
        });
        return;
    }
    RealLoadBundleData();
}

std::vector<std::string> AssetLoadTask::LinkedBundles(const std::string& pAbName) {
    std::vector<std::string> group{pAbName};
    const auto& manifest = ModuleHub::Asset()->manifest();
    if (!manifest) return group;
    const std::vector<std::string> all = manifest->GetAllAssetBundles();
    // Grows the group until no bundle outside it depends on, or is a dependency of, one inside.
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& name : all) {
            if (std::find(group.begin(), group.end(), name) != group.end()) continue;
            const auto& deps = manifest->GetDirectDependencies(name);
            bool linked = std::any_of(deps.begin(), deps.end(),
                                      [&](const std::string& d) { return std::find(group.begin(), group.end(), d) != group.end(); });
            for (std::size_t i = 0; !linked && i < group.size(); ++i) {
                const auto& groupDeps = manifest->GetDirectDependencies(group[i]);
                linked = std::find(groupDeps.begin(), groupDeps.end(), name) != groupDeps.end();
            }
            if (linked) {
                group.push_back(name);
                grew = true;
            }
        }
    }
    return group;
}

void AssetLoadTask::BundleDownloaded(int /*pIndex*/) {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    // The path is worked out again because a finished download can change where the bundle is read
    // from.
    obj->abLoadPath = LoadHelper::GetLoadPath(obj->abName());
    RealLoadBundleData();
}

void AssetLoadTask::RealLoadBundleData() {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    // Counts attempts, including those that fail later.
    ++sOpenCount;
    const std::uint64_t offset = EditorUtil::IsMix ? GameConst::kBundleOffset : 0;
    auto op = Eng::AssetBundle::LoadFromFileAsync(obj->abLoadPath, 0, offset);
    op->completed = [this, life = mLife.Watch()](Eng::AsyncOperation& pOp) {
        if (life.expired()) {
            // The task was cleared meanwhile: nobody takes the bundle.
            auto& request = static_cast<Eng::AssetBundleCreateRequest&>(pOp);
            // A finished open hands over a live bundle; with no object to own it, it has to be
            // unloaded here or it would stay open.
            if (request.assetBundle) request.assetBundle->Unload(true);
            return;
        }
        RequestLoadBundleCompleted(pOp);
    };
}

void AssetLoadTask::RequestLoadBundleCompleted(Eng::AsyncOperation& pOp) {
    auto& request = static_cast<Eng::AssetBundleCreateRequest&>(pOp);
    AssetObject* obj = Bound();
    if (!obj) {
        if (request.assetBundle) request.assetBundle->Unload(true);
        FinishTaskWithCallback();
        return;
    }
    // A patch copy that does not open is set aside; the built-in bundle of that name is opened.
    if (!request.assetBundle && PatchFolder::IsPatchPath(obj->abLoadPath)) {
        if (PatchFolder::Contains(obj->abName())) PatchFolder::SetAside(obj->abName(), "it cannot be opened");
        obj->abLoadPath = PatchFolder::GetLoadPath(obj->abName());
        if (!PatchFolder::IsPatchPath(obj->abLoadPath)) {
            RealLoadBundleData();
            return;
        }
    }
    obj->assetbundle = request.assetBundle;
    obj->SetOpenTask(nullptr);
    if (!obj->assetbundle)
        TLogger::Error("T_ASSET=Bundle Open Failed: " + obj->abName() + " (" + obj->abLoadPath + "); its requests are answered empty");
    CheckBundleLoadComplete();
}

void AssetLoadTask::RealLoadAllAsset() {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    obj->ChangeStatus(LoadStatus::LoadingAllAsset);
    // Without a bundle the request is completed at once and isLoadAllAsset stays false, so a later
    // load-all request comes through here again.
    if (obj->HasBundle() && !obj->isLoadAllAsset) {
        auto op = obj->assetbundle->LoadAllAssetsAsync();
        op->completed = [this, life = mLife.Watch()](Eng::AsyncOperation& pOp) {
            if (!life.expired()) AssestAllCompleted(pOp);
        };
        return;
    }
    RequestObjectCompleteAndCheckAgain();
}

void AssetLoadTask::AssestAllCompleted(Eng::AsyncOperation& pOp) {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    auto& request = static_cast<Eng::AssetBundleRequest&>(pOp);
    if (obj->HasBundle()) {
        // Assets kept from single loads are dropped first, leaving exactly the set the engine
        // returned.
        obj->GetAllAssets().Clear();
        for (const auto& asset : request.allAssets) obj->KeepAsset(asset->name, asset);
        // Later load-all requests are answered without the engine because of this flag.
        obj->isLoadAllAsset = true;
    }
    RequestObjectCompleteAndCheckAgain();
}

void AssetLoadTask::RealLoadAsset() {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    obj->ChangeStatus(LoadStatus::LoadingAsset);
    if (!obj->HasBundle()) {
        TLogger::Error("T_ASSET=Asset Not Loaded: \"" + mRequestObj->assetName + "\", bundle " + obj->abName() + " is not open");
        RequestObjectCompleteAndCheckAgain();
        return;
    }
    // A scene bundle has no loadable assets; the scene is loaded by name afterwards.
    if (obj->subAssetType() == AssetSubType::Map) {
        // Completing the request without an asset is the normal outcome here, not an error; the
        // open bundle is what the caller needs.
        RequestObjectCompleteAndCheckAgain();
        return;
    }
    auto op = obj->assetbundle->LoadAssetAsync(mRequestObj->assetName);
    op->completed = [this, life = mLife.Watch()](Eng::AsyncOperation& pOp) {
        if (!life.expired()) AssestCompleted(pOp);
    };
}

void AssetLoadTask::AssestCompleted(Eng::AsyncOperation& pOp) {
    AssetObject* obj = Bound();
    if (!obj) {
        FinishTaskWithCallback();
        return;
    }
    auto& request = static_cast<Eng::AssetBundleRequest&>(pOp);
    // Kept under the requested name, which is the key CheckLoadAsset looks up for the next
    // request.
    if (request.asset) obj->KeepAsset(mRequestObj->assetName, request.asset);
    // An asset the bundle holds but cannot read or decode has had its error line from the engine.
    else if (!obj->HasBundle() || !obj->assetbundle->Contains(mRequestObj->assetName))
        TLogger::Error("T_ASSET=Asset Not Found: \"" + mRequestObj->assetName + "\" in bundle " + obj->abName());
    RequestObjectCompleteAndCheckAgain();
}

void AssetLoadTask::FinishTaskWithCallback() {
    // Fetched before Unbind, which resets the handle and would make Bound return null.
    AssetObject* obj = Bound();
    Unbind();
    // Several load tasks may serve one object; it is free once the last of them is done.
    if (obj && obj->loadTaskCount() == 0) obj->ChangeStatus(LoadStatus::Free);
    FinishTask();
}

} // namespace Lorq
