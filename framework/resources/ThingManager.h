#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/base/LifeToken.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/GameObjectPool.h"
#include "framework/resources/IAssestResponse.h"
#include "framework/resources/ThingCallbackData.h"
#include "framework/resources/ThingLoadingData.h"

namespace Lorq {

// Hands out things (scene objects made again and again from bundle templates) by group and name
// from pools of inactive instances. The first request loads the template and parks one copy as
// the pool's original; requests that arrive while it loads wait for that load, and each gets an
// instance of its own. Also hands out plain assets of thing bundles, merging concurrent requests.
class ThingManager : public TvGameModule {
public:
    using GoCallback = ThingCallbackData::GoCallback;
    using AllCallback = std::function<void(const ExList<std::shared_ptr<Eng::Asset>>&)>;

    ~ThingManager() override;

    void OnEvent(ModuleState pState) override;

    // An active instance of the thing; at once when its pool exists, else once the template loads.
    void GetThingGoInPool(const std::string& pModuleName, const std::string& pName, GoCallback pCallback);
    // Gives an instance back. Under a key without a pool, the object becomes a new pool's original.
    void ReturnThingToPool(const std::string& pModuleName, const std::string& pName, Eng::GameObject* pGo);
    void GetFxUIInPool(const std::string& pName, GoCallback pCallback);
    void GetFxSceneInPool(const std::string& pName, GoCallback pCallback);
    void GetFxRoleInPool(const std::string& pName, GoCallback pCallback);
    void ReturnFxToPool(const std::string& pName, Eng::GameObject* pGo) { ReturnThingToPool(pName, pName, pGo); }

    void GetThingTexture(const std::string& pModuleName, const std::string& pName, ThingCallbackData::TextureCallback pCallback);
    void GetThingSprite(const std::string& pModuleName, const std::string& pName, ThingCallbackData::SpriteCallback pCallback);
    void GetThingText(const std::string& pModuleName, const std::string& pName, ThingCallbackData::TextCallback pCallback);
    // A material file of the group's thing bundle, with its main texture; null when it is missing or broken.
    void GetThingMaterial(const std::string& pModuleName, const std::string& pName, ThingCallbackData::MaterialCallback pCallback);
    // Every asset of the group's thing bundle.
    void GetAllThing(const std::string& pModuleName, AllCallback pCallback);
    // Disposes the group's thing bundle; its pools and instances stay.
    void DelThing(const std::string& pModuleName);

    void ClearAllObject();
    static std::string GetKey(const std::string& pModuleName, const std::string& pName) { return pModuleName + "_" + pName; }

    void GetAssetInPool(AssetSubType pType, const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData);
    // True when a load of that key is pending (pData now waits for it); otherwise registers the
    // load and returns false, and the caller starts it.
    bool CheckIsLoading(const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData);
    // pName is the requested thing: a response without an asset still finds its waiting requests.
    void OnAssetLoadComplete(IAssestResponse* pResponse, const std::string& pName);
    void OnNormalAssetLoadComplete(IAssestResponse* pResponse, const std::string& pName);

    GameObjectPool* FindPool(const std::string& pKey) { return mObjectPools.Find(pKey); }
    bool IsLoading(const std::string& pKey) const { return mLoading.ContainsKey(pKey); }

private:
    void LoadPlainAsset(const std::string& pModuleName, const std::string& pName, ThingCallbackData* pData);
    void ClearLoading();

    ExDictionary<std::string, GameObjectPool> mObjectPools;
    ExDictionary<std::string, ThingLoadingData*> mLoading;
    // Asset answers hold a weak copy, so an answer that outlives the module is dropped.
    Eng::LifeToken mLife;
};

} // namespace Lorq
