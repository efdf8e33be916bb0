#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"
#include "framework/ui/IULoadData.h"

namespace Lorq {

class BUController;

// The record of one window module load: the windows that use the module, the callbacks waiting
// for it, and its assets by name once it has arrived. Records are pooled.
class ULoadData : public IULoadData {
public:
    using Callback = std::function<void(BUController*)>;

    static ULoadData* Get();
    static void Release(ULoadData* pData);
    static void Clear();

    // Adds the window (once) and its callback (each time).
    void Add(BUController* pUiObj, Callback pCallback);
    // Calls every waiting callback in order; a failing one is logged and the next runs.
    void EndLoad();
    void Reset();

    std::shared_ptr<Eng::Asset> GetPrefab(const std::string& pName) const override;
    std::shared_ptr<Eng::Sprite> GetSprite(const std::string& pName) const override;
    std::shared_ptr<Eng::Texture2D> GetTexture(const std::string& pName) const override;

    ExList<BUController*> uiObjList;
    ExList<Callback> callback;
    ExList<BUController*> callbackUiObj;
    ExDictionary<std::string, std::shared_ptr<Eng::Asset>> prefab;
    ExDictionary<std::string, std::shared_ptr<Eng::Sprite>> sprite;
    ExDictionary<std::string, std::shared_ptr<Eng::Texture2D>> texture;

private:
    static ObjectPool<ULoadData>& sPool();
};

} // namespace Lorq
