/*
 * Keeps one AssetObject per bundle file name in mAllAsset and routes loads, releases and clean-up
 * through it. LoadAsset answers at once if the object already has what is asked; otherwise the
 * request is queued on the object and an AssetLoadTask serves it, with further load tasks for the
 * dependencies that mManifest names. Releases go through CreateDisposeTask. When a full disposal
 * finishes, OnDisposeFinish lowers the counts the bundle held on its dependencies, which can start
 * their disposal in turn, and then gives the object back to the pool.
 */
#include "framework/resources/AssetManager.h"

#include "engine/base/Paths.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/AssetBundle.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/EditorUtil.h"
#include "framework/base/EventId.h"
#include "framework/base/GameConst.h"
#include "framework/base/ReferencePool.h"
#include "framework/base/TLogger.h"
#include "framework/events/EventManager.h"
#include "framework/resources/AssetDisposeTask.h"
#include "framework/resources/AssetLoadTask.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

AssetManager::~AssetManager() {
    // Objects still registered are deleted directly, not returned to the pool. After ClearAll the
    // map is empty and this loop does nothing.
    for (auto& entry : mAllAsset) delete entry.second;
    mAllAsset.Clear();
}

void AssetManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        // Patch bundles written by an earlier run count from the start, not only after an update.
        ReLoadFiles();
        ModuleHub::Event()->Add(EventId::kUpdateOver, this, &AssetManager::ReLoadFiles);
        mEventBound = true;
    } else if (pState == ModuleState::Dispose) {
        // The flag keeps a Dispose without an earlier Init, or a second Dispose, from removing a
        // handler that was not added.
        if (mEventBound) ModuleHub::Event()->Remove(EventId::kUpdateOver, this, &AssetManager::ReLoadFiles);
        mEventBound = false;
        ClearAll();
    }
}

void AssetManager::ReLoadFiles() {
    // The patch folder is scanned first because the manifest's own path is looked up through
    // GetLoadPath, which may answer with a patch copy.
    LoadPatchFiles();
    LoadBaseManifest();
}

void AssetManager::LoadPatchFiles() {
    // Finishes a switch a kill interrupted and sets damaged patch bundles aside first.
    PatchFolder::Rescan();
}

void AssetManager::LoadBaseManifest() {
    // The old manifest goes first, so if loading fails or bundle mode is off, mManifest is null
    // and AddBundleDependence adds nothing.
    ClearManifest();
    if (EditorUtil::IsBundleMode) LoadBundleManifest();
}

void AssetManager::LoadBundleManifest() {
    const std::string fileName = LoadHelper::PathToAbName(GameConst::kAbIndex) + "." + GameConst::kAbExtension;
    const std::string path = GetLoadPath(fileName);
    // With an error code passed in, the filesystem checks below report false on failure instead of
    // throwing.
    std::error_code ec;
    // Hashed bundle names alone do not tell an operator that the whole folder is absent.
    if (const std::string builtIn = GamePath::interAssetsPath(); !std::filesystem::is_directory(builtIn, ec))
        TLogger::Error("T_ASSET=Built-in Bundle Folder Missing: " + builtIn + " (expected in the streaming assets folder " +
                       Eng::Paths::streamingAssetsPath() + ")");
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        TLogger::Error("T_ASSET=Manifest Bundle Missing: " + path + " (bundles load without their dependencies)");
        return;
    }
    // The data offset applies only in mix mode; otherwise the bundle is read from byte 0.
    auto bundle = Eng::AssetBundle::LoadFromFile(path, 0, EditorUtil::IsMix ? GameConst::kBundleOffset : 0);
    // A patch copy that will not open is set aside and the whole lookup runs again, so the path is
    // resolved afresh. A failing path outside the patch folder is not retried and ends in the
    // error below.
    if (!bundle && PatchFolder::IsPatchPath(path)) {
        PatchFolder::SetAside(fileName, "it cannot be opened");
        LoadBundleManifest();
        return;
    }
    if (!bundle) {
        TLogger::Error("T_ASSET=Manifest Bundle Unreadable: " + path + " (bundles load without their dependencies)");
        return;
    }
    mManifest = bundle->LoadAsset<Eng::AssetBundleManifest>(Eng::AssetBundleManifest::kAssetName);
    // Passing false closes the bundle but keeps the manifest object taken from it, which mManifest
    // goes on using until ClearManifest unloads it.
    bundle->Unload(false);
    if (!mManifest)
        TLogger::Error(std::string("T_ASSET=Manifest Not Found: no \"") + Eng::AssetBundleManifest::kAssetName + "\" in " + path +
                       " (bundles load without their dependencies)");
}

void AssetManager::ClearManifest() {
    if (mManifest) mManifest->Unload();
    mManifest.reset();
}

// The objects go first, each dropping its bundle pointer and queued requests, and only then does
// the engine close every bundle together with its assets. Pointers to asset objects held elsewhere
// dangle after this, while an AssetObjectHandle reads as null.
void AssetManager::ClearAll() {
    ClearManifest();
    for (auto& entry : mAllAsset) {
        entry.second->ResetData(); // queued requests go back to their pool
        delete entry.second;
    }
    mAllAsset.Clear();
    Eng::AssetBundle::UnloadAllAssetBundles(true);
    UnloadUnuseAssets();
}

std::string AssetManager::GetLoadPath(const std::string& pAbNameWithExt) const {
    // Names also come from the manifest: PatchFolder turns only plain bundle file names into paths.
    return PatchFolder::GetLoadPath(pAbNameWithExt);
}

// abLoadPath is fixed when an object is created, so one made before the switch would still open
// the old file. Open bundles keep their path, and names without an object are skipped because
// GetAssetObject looks the path up when it creates one.
void AssetManager::RepointUnopened(const std::vector<std::string>& pAbFullNames) {
    for (const std::string& name : pAbFullNames)
        if (AssetObject* obj = FindAssetObject(name); obj && !obj->HasBundle()) obj->abLoadPath = GetLoadPath(name);
}

const ExDictionary<std::string, bool>& AssetManager::patchMap() const { return PatchFolder::listing(); }

LoadRequestObject* AssetManager::MakeRequest(AssetObject* pAssetObj, const std::string& pModuleName, const std::string& pAssetName,
                                             AssetCallback pCallback) {
    return LoadRequestObject::Get(pAssetObj, pModuleName, pAssetName)->AddCallback(std::move(pCallback));
}

void AssetManager::LoadAsset(AssetSubType pType, const std::string& pModuleName, const std::string& pAssetName, AssetCallback pCallback) {
    if (pModuleName.empty() || pAssetName.empty()) {
        TLogger::Error("Load Error: Name Is NULL");
        return;
    }
    // The object is created and registered here if the bundle is new, even before anything is
    // loaded.
    AssetObject* obj = GetAssetObject(LoadHelper::GetAbFullName(pType, pModuleName));
    obj->SetSubAssetType(pType);
    // A pending full disposal would take the object back to the pool under this request: the
    // newer request wins and the bundle stays.
    if (auto* pending = dynamic_cast<AssetDisposeTask*>(obj->disposeTask()))
        if (pending->disposeType() == AssetDisposeTask::DisposeType::All) obj->CancelDisposeTask();

    LoadRequestObject* request = MakeRequest(obj, pModuleName, pAssetName, std::move(pCallback));
    // Kept assets are answered without the bundle, also after it was closed with UnloadLink.
    const bool kept = (request->loadAction == LoadAction::LoadAsset && obj->GetAsset(request->assetName)) ||
        (request->loadAction == LoadAction::LoadAllAsset && obj->isLoadAllAsset);
    if (kept) {
        obj->OnRequestCompleteCallback(request);
        return;
    }
    // The bundle is open but the wanted asset is not kept. A bundle-only request is complete
    // already; the others need a load task.
    if (obj->HasBundle()) {
        if (request->loadAction == LoadAction::LoadBundle) request->CompleteAndRelease(obj);
        else CheckLoadAsset(obj, request);
        return;
    }
    AssetLoadTask* task = CheckLoadBundle(obj, request);
    // A null task means the request joined a queue that an opening task already serves, so there
    // is no new task to attach dependencies to.
    if (task && EditorUtil::IsBundleMode) AddBundleDependence(task);
}

void AssetManager::LoadBundle(AssetSubType pType, const std::string& pModuleName, AssetCallback pCallback) {
    LoadAsset(pType, pModuleName, kBundleName, std::move(pCallback));
}

void AssetManager::LoadAllAssets(AssetSubType pType, const std::string& pModuleName, AssetCallback pCallback) {
    LoadAsset(pType, pModuleName, kAllAssetsName, std::move(pCallback));
}

IAssestResponse* AssetManager::GetAssetResponse(AssetSubType pType, const std::string& pModuleName) {
    return GetAssetObject(LoadHelper::GetAbFullName(pType, pModuleName));
}

void AssetManager::DelBundle(AssetSubType pType, const std::string& pModuleName) {
    if (AssetObject* obj = FindAssetObject(LoadHelper::GetAbFullName(pType, pModuleName))) CreateDisposeTask(obj, true);
}

void AssetManager::DelBundle(IAssestResponse* pResponse) {
    auto* obj = dynamic_cast<AssetObject*>(pResponse);
    // A response may have left the map since the caller got it. ResetData leaves abName in place,
    // so the name alone proves nothing; the map must still lead to this very object.
    if (!obj || FindAssetObject(obj->abName()) != obj) return;
    CreateDisposeTask(obj, true);
}

void AssetManager::UnloadLink(const std::string& pAbName) {
    AssetObject* obj = FindAssetObject(pAbName);
    // Without an open bundle there is nothing to close, so no task is made.
    if (obj && obj->HasBundle()) CreateDisposeTask(obj, false);
}

void AssetManager::DelAsset(AssetSubType pType, const std::string& pModuleName, const std::string& pAssetName) {
    if (AssetObject* obj = FindAssetObject(LoadHelper::GetAbFullName(pType, pModuleName))) obj->DelAsset(pAssetName);
}

void AssetManager::UnloadAsset(const std::shared_ptr<Eng::Asset>& pAsset) {
    if (pAsset) pAsset->Unload();
}

void AssetManager::UnloadUnuseAssets() { Eng::AssetBundle::UnloadUnusedAssets(); }

AssetObject* AssetManager::FindAssetObject(const std::string& pAbFullName) const {
    AssetObject* const* found = mAllAsset.Find(pAbFullName);
    return found ? *found : nullptr;
}

AssetObject* AssetManager::GetAssetObject(const std::string& pAbFullName) {
    if (AssetObject* obj = FindAssetObject(pAbFullName)) return obj;
    AssetObject* obj = GetNewAssetObject();
    // A pooled object still carries the name and path of its last use, because ResetData clears
    // neither; both must be set before it is registered.
    obj->SetAbName(pAbFullName);
    obj->abLoadPath = GetLoadPath(pAbFullName);
    mAllAsset.Add(pAbFullName, obj);
    return obj;
}

AssetObject* AssetManager::GetNewAssetObject() { return ReferencePool::Get<AssetObject>(); }

void AssetManager::RemoveAssetObject(AssetObject* pAssetObj) {
    // The identity check stops a stale pointer from removing another object registered under the
    // same name, and makes a second call for a removed object do nothing.
    if (!pAssetObj || FindAssetObject(pAssetObj->abName()) != pAssetObj) return;
    mAllAsset.Remove(pAssetObj->abName());
    ReferencePool::Release(pAssetObj);
}

void AssetManager::AddAssetObjectReference(AssetObject* pAssetObj) { pAssetObj->AddReferenceCount(); }

void AssetManager::SubAssetObjectReference(AssetObject* pAssetPbj) {
    pAssetPbj->SubReferenceCount();
    // Example: bundles A and B both hold C, so its count is 2. Disposing A leaves 1 and C stays;
    // disposing B leaves 0 and C gets a full disposal of its own.
    if (pAssetPbj->abReferenceCount <= 0) CreateDisposeTask(pAssetPbj, true);
}

void AssetManager::CheckLoadAsset(AssetObject* pAssetObj, LoadRequestObject* pRequestObj) {
    const bool kept = (pRequestObj->loadAction == LoadAction::LoadAsset && pAssetObj->GetAsset(pRequestObj->assetName)) ||
        (pRequestObj->loadAction == LoadAction::LoadAllAsset && pAssetObj->isLoadAllAsset);
    if (kept) {
        pAssetObj->OnRequestCompleteCallback(pRequestObj);
        return;
    }
    pAssetObj->AddLoadInfoObject(pRequestObj);
    ModuleHub::Task()->Create<AssetLoadTask>()->BindData(pAssetObj);
}

// Returns the new task, or null when the request was only queued behind a task that is already
// opening the bundle.
AssetLoadTask* AssetManager::CheckLoadBundle(AssetObject* pAssetObj, LoadRequestObject* pRequestObj) {
    pAssetObj->AddLoadInfoObject(pRequestObj);
    // The task opening the bundle serves the whole queue once it is open.
    if (pAssetObj->IsLoadingBundle() && pAssetObj->openTask()) return nullptr;
    return ModuleHub::Task()->Create<AssetLoadTask>()->BindData(pAssetObj);
}

void AssetManager::ParseBundleDependenceTask(AssetLoadTask* pOriTask) {
    if (EditorUtil::IsBundleMode) AddBundleDependence(pOriTask);
}

void AssetManager::AddBundleDependence(AssetLoadTask* pOriTask) {
    // The owner is read from the task, so BindData must have run before this call.
    if (!mManifest || !pOriTask || !pOriTask->assetObj()) return;
    AssetObject* owner = pOriTask->assetObj();
    for (const std::string& name : mManifest->GetAllDependencies(owner->abName())) {
        if (name == owner->abName()) continue;
        if (!LoadHelper::IsBundleFileName(name)) {
            TLogger::Error("T_ASSET=Refused Dependency Name: \"" + name + "\" of " + owner->abName());
            continue;
        }
        AssetObject* dep = GetAssetObject(name);
        // One count per holder, however often the holder is reopened.
        if (owner->HoldsDependency(dep)) {
            // The count was raised earlier, but the dependency may be waiting to close, for
            // example after UnloadLink. AddReferenceCount would have cancelled that, so this
            // branch does it itself.
            dep->CancelDisposeTask();
        } else {
            AddAssetObjectReference(dep);
            owner->AddHeldDependency(dep);
        }
        // The count is raised even for an open dependency; only the load task is skipped.
        if (dep->HasBundle()) continue;
        if (TaskBase* opening = dep->openTask()) {
            // A dependency already being opened gets no second task; its running task is tied to
            // this load instead.
            opening->SetParent(pOriTask);
            continue;
        }
        auto* task = ModuleHub::Task()->Create<AssetLoadTask>();
        task->SetParent(pOriTask);
        // No request is queued for the dependency here: the task is there to open its bundle.
        task->BindData(dep);
    }
}

void AssetManager::RemoveDependence(AssetObject* pAssetObject) {
    // The list is taken out of the object, so a second call finds it empty and lowers nothing
    // twice. Dependencies that went back to the pool read as null and are skipped.
    if (!pAssetObject) return;
    // Exactly the counts this bundle raised, on the objects it raised them on.
    for (const AssetObjectHandle& held : pAssetObject->TakeHeldDependencies())
        if (AssetObject* dep = held.Get()) SubAssetObjectReference(dep);
}

AssetDisposeTask* AssetManager::CreateDisposeTask(AssetObject* pObject, bool pIsAll) {
    // One pending disposal per bundle: a newer one takes the older one's place (and keeps a full
    // disposal full), so no superseded task is left waiting.
    if (auto* pending = dynamic_cast<AssetDisposeTask*>(pObject->disposeTask())) {
        // Example: a full disposal is pending and UnloadLink asks for a link disposal; pIsAll
        // turns true and the replacement is full again.
        if (pending->disposeType() == AssetDisposeTask::DisposeType::All) pIsAll = true;
        pObject->CancelDisposeTask();
    }
    auto* task = ModuleHub::Task()->Create<AssetDisposeTask>();
    task->BindData(pObject, pIsAll ? AssetDisposeTask::DisposeType::All : AssetDisposeTask::DisposeType::Link);
    // Only a full disposal removes the object. After a link disposal it stays registered with its
    // kept assets, so later requests for them need no bundle.
    if (pIsAll) task->OnFinish([this](TaskBase* pTask) { OnDisposeFinish(pTask); });
    return task;
}

void AssetManager::OnDisposeFinish(TaskBase* pTask) {
    auto* task = dynamic_cast<AssetDisposeTask*>(pTask);
    AssetObject* obj = task ? task->assetObj() : nullptr;
    if (!obj || FindAssetObject(obj->abName()) != obj) return;
    // This must come before RemoveAssetObject: going back to the pool wipes the list of held
    // dependencies, and their counts would then never drop.
    RemoveDependence(obj);
    RemoveAssetObject(obj);
    TimerManager* timer = ModuleHub::Timer();
    // Restarting the timer merges disposals that follow closely into one sweep: disposals
    // finishing at 0 s and 3 s lead to a single sweep at 8 s.
    timer->Stop(kAutoUnloadUnusedAssetTimerKey);
    timer->WaitGameSecond(kAutoGcDelay, [this] { AutoGcAsset(); })->SetId(kAutoUnloadUnusedAssetTimerKey);
}

void AssetManager::AutoGcAsset() { UnloadUnuseAssets(); }

} // namespace Lorq
