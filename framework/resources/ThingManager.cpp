/*
 * Serves scene objects from pools and plain assets from thing bundles, under one key built from
 * group and name. Each request becomes a callback set. When a scene object's pool exists, its set
 * is invoked at once; otherwise a record in mLoading collects the sets, and only the first request
 * for a key starts a load. The answer finds the record again by key, removes it and invokes the
 * waiting sets, for scene objects after the pool has its first copy. Resetting the module empties
 * mLoading, so an answer that finds no record just has its bundle disposed.
 */
#include "framework/resources/ThingManager.h"

#include "engine/assets/ObjectTemplate.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/ListPool.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/TransformHub.h"

namespace Lorq {

ThingManager::~ThingManager() { ClearLoading(); }

// pState is only passed on to the base: pending records and clones are cleared whatever its value.
void ThingManager::OnEvent(ModuleState pState) {
    TvGameModule::OnEvent(pState);
    ClearLoading();
    ClearAllObject();
}

void ThingManager::ClearLoading() {
    for (auto& entry : mLoading) ThingLoadingData::Release(entry.second);
    mLoading.Clear();
}

// The pools themselves stay in the map, so a later request for such a key still goes to
// pool->Get() and starts no load.
void ThingManager::ClearAllObject() {
    for (auto& entry : mObjectPools) entry.second.ClearClone();
}

void ThingManager::GetThingGoInPool(const std::string& pModuleName, const std::string& pName, GoCallback pCallback) {
    GetAssetInPool(AssetSubType::Thing, pModuleName, pName, ThingCallbackData::Get(std::move(pCallback)));
}
// An effect's name doubles as its group: "spark" gets the key "spark_spark", the one
// ReturnFxToPool builds as well.
void ThingManager::GetFxUIInPool(const std::string& pName, GoCallback pCallback) {
    GetAssetInPool(AssetSubType::FxUI, pName, pName, ThingCallbackData::Get(std::move(pCallback)));
}
void ThingManager::GetFxSceneInPool(const std::string& pName, GoCallback pCallback) {
    GetAssetInPool(AssetSubType::FxScene, pName, pName, ThingCallbackData::Get(std::move(pCallback)));
}
void ThingManager::GetFxRoleInPool(const std::string& pName, GoCallback pCallback) {
    GetAssetInPool(AssetSubType::FxRole, pName, pName, ThingCallbackData::Get(std::move(pCallback)));
}

void ThingManager::GetAssetInPool(AssetSubType pType, const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData) {
    if (GameObjectPool* pool = mObjectPools.Find(GetKey(pModuleName, pName))) {
        // The callback runs before this method returns and the set then releases itself, so pData
        // must not be used afterwards.
        pData->InvokeCallback(pool->Get());
        return;
    }
    // The record is registered before LoadAsset is called, so even an answer given inside that
    // call would find it.
    if (CheckIsLoading(pModuleName, pName, pData)) return;
    // The lambda touches this only after checking life, and copies pName because the caller's
    // string may be gone by then.
    auto life = mLife.Watch();
    ModuleHub::Asset()->LoadAsset(pType, pModuleName, pName, [this, life, pName](IAssestResponse* pResponse) {
        if (!life.expired()) OnAssetLoadComplete(pResponse, pName);
    });
}

bool ThingManager::CheckIsLoading(const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData) {
    const std::string key = GetKey(pModuleName, pName);
    if (ThingLoadingData** loading = mLoading.Find(key)) {
        (*loading)->AddCallbackData(pData);
        return true;
    }
    // With two quick requests for "fruit_apple", the first gets here and returns false, so its
    // caller loads; the second joins the record above and returns true.
    ThingLoadingData* record = ThingLoadingData::Get();
    record->moduleName = pModuleName;
    record->prefabName = pName;
    record->AddCallbackData(pData);
    mLoading.Add(key, record);
    return false;
}

void ThingManager::OnAssetLoadComplete(IAssestResponse* pResponse, const std::string& pName) {
    if (!pResponse) return;
    std::shared_ptr<Eng::Asset> asset = pResponse->loadedAsset();
    // The record was filed under the requested name, so a loaded asset must carry that same name
    // for its waiting requests to be found. Without an asset, pName takes its place.
    const std::string key = GetKey(pResponse->moduleName(), asset ? asset->name : pName);
    ThingLoadingData* record = nullptr;
    if (!mLoading.TryGetValue(key, record)) {
        ModuleHub::Asset()->DelBundle(pResponse); // nobody waits any more (the module was reset)
        return;
    }
    // Removed before any callback runs: a callback that asks for the same key again then starts
    // afresh instead of joining a record about to be released.
    mLoading.Remove(key);

    auto tmpl = Eng::AssetAs<Eng::ObjectTemplate>(asset);
    std::shared_ptr<Eng::GameObject> clone = tmpl ? tmpl->Instantiate(TransformHub::poolTransform()) : nullptr;
    if (!clone) {
        TLogger::Error("Can Not Found Thing: " + key);
        record->InvokeCallback(nullptr); // each waiting request learns that nothing came
        ThingLoadingData::Release(record);
        return;
    }
    clone->name = tmpl->name;

    // A pool made meanwhile by a return under this key stays; the fresh copy joins it.
    GameObjectPool* pool = mObjectPools.Find(key);
    if (pool) pool->Return(clone.get());
    else pool = &(mObjectPools[key] = GameObjectPool::Init(clone.get()));

    // One instance per waiting request: two merges in one frame must not share a fruit.
    ExList<ThingCallbackData*>* waiting = ListPool<ThingCallbackData*>::Get();
    // The sets leave the record first, so releasing it does not affect them. Three waiting
    // requests lead to three pool->Get() calls, and each set releases itself when invoked; only
    // the borrowed list is handed back here.
    record->TakeCallbacks(*waiting);
    ThingLoadingData::Release(record);
    for (ThingCallbackData* data : *waiting) data->InvokeCallback(pool->Get());
    ListPool<ThingCallbackData*>::Release(waiting);
}

void ThingManager::ReturnThingToPool(const std::string& pModuleName, const std::string& pName, Eng::GameObject* pGo) {
    if (!Eng::IsAlive(pGo)) return;
    const std::string key = GetKey(pModuleName, pName);
    GameObjectPool* pool = mObjectPools.Find(key);
    if (!pool) pool = &(mObjectPools[key] = GameObjectPool::Init(pGo));
    // The pool parent is kept across scene loads, so a parked instance no longer hangs under an
    // object of the current scene.
    pGo->transform()->SetParent(TransformHub::poolTransform());
    pool->Return(pGo);
}

// Shared by the four typed getters below, which differ only in the callback kind that selects the
// ThingCallbackData::Get overload. No pool is consulted or filled, so a request made after the
// answer loads again.
void ThingManager::LoadPlainAsset(const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData) {
    if (CheckIsLoading(pModuleName, pName, pData)) return;
    auto life = mLife.Watch();
    ModuleHub::Asset()->LoadAsset(AssetSubType::Thing, pModuleName, pName, [this, life, pName](IAssestResponse* pResponse) {
        if (!life.expired()) OnNormalAssetLoadComplete(pResponse, pName);
    });
}

void ThingManager::GetThingTexture(const std::string& pModuleName, const std::string& pName, ThingCallbackData::TextureCallback pCallback) {
    LoadPlainAsset(pModuleName, pName, ThingCallbackData::Get(std::move(pCallback)));
}
void ThingManager::GetThingSprite(const std::string& pModuleName, const std::string& pName, ThingCallbackData::SpriteCallback pCallback) {
    LoadPlainAsset(pModuleName, pName, ThingCallbackData::Get(std::move(pCallback)));
}
void ThingManager::GetThingText(const std::string& pModuleName, const std::string& pName, ThingCallbackData::TextCallback pCallback) {
    LoadPlainAsset(pModuleName, pName, ThingCallbackData::Get(std::move(pCallback)));
}

void ThingManager::GetThingMaterial(const std::string& pModuleName, const std::string& pName,
                                    ThingCallbackData::MaterialCallback pCallback) {
    LoadPlainAsset(pModuleName, pName, ThingCallbackData::Get(std::move(pCallback)));
}

// Unlike the pooled path, all waiting sets receive the same asset object, and a null asset is
// passed on to them too.
void ThingManager::OnNormalAssetLoadComplete(IAssestResponse* pResponse, const std::string& pName) {
    if (!pResponse) return;
    std::shared_ptr<Eng::Asset> asset = pResponse->loadedAsset();
    const std::string key = GetKey(pResponse->moduleName(), asset ? asset->name : pName);
    ThingLoadingData* record = nullptr;
    if (!mLoading.TryGetValue(key, record)) {
        ModuleHub::Asset()->DelBundle(pResponse);
        return;
    }
    mLoading.Remove(key);
    // A missing or broken asset has had its error line from the asset manager or the engine.
    record->InvokeCallback(asset);
    ThingLoadingData::Release(record);
}

void ThingManager::GetAllThing(const std::string& pModuleName, AllCallback pCallback) {
    // These requests are not merged and have no record in mLoading, so a module reset does not
    // cancel them; only the end of the manager does. An exception from the callback is logged here
    // and does not reach the asset manager.
    auto life = mLife.Watch();
    ModuleHub::Asset()->LoadAllAssets(AssetSubType::Thing, pModuleName, [life, cb = std::move(pCallback)](IAssestResponse* pResponse) {
        if (life.expired() || !pResponse || !cb) return;
        try {
            cb(pResponse->GetAllLoadedAssets());
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "");
        }
    });
}

void ThingManager::DelThing(const std::string& pModuleName) { ModuleHub::Asset()->DelBundle(AssetSubType::Thing, pModuleName); }

} // namespace Lorq
