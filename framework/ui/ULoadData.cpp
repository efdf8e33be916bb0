/*
 * Keeps the pooled record that windows share while their asset module loads, and answers asset
 * lookups by name once it has arrived. The callback and callbackUiObj lists run in parallel, entry
 * i of one belonging to entry i of the other, while uiObjList holds each window once. Add
 * therefore grows both together, EndLoad walks them by the same index, and Reset empties
 * everything so that a reused record carries over no windows or assets.
 */
#include "framework/ui/ULoadData.h"

#include "framework/base/TLogger.h"

namespace Lorq {

ObjectPool<ULoadData>& ULoadData::sPool() {
    // Never destroyed: records may come back from other statics' destructors at exit.
    static auto* pool = new ObjectPool<ULoadData>([](ULoadData* d) { d->Reset(); }, [](ULoadData* d) { d->Reset(); });
    return *pool;
}

ULoadData* ULoadData::Get() { return sPool().Get(); }
void ULoadData::Release(ULoadData* pData) { sPool().Release(pData); }
void ULoadData::Clear() { sPool().Clear(); }

void ULoadData::Add(BUController* pUiObj, Callback pCallback) {
    uiObjList.AddNoMul(pUiObj);
    callbackUiObj.Add(pUiObj);
    callback.Add(std::move(pCallback));
}

void ULoadData::EndLoad() {
    // By index: a callback may add to the lists (another window joining the loaded module).
    for (int i = 0; i < callback.Count(); ++i) {
        if (!callback[i]) continue;
        try {
            // Called through a copy, because a callback that adds to the lists may move the stored
            // function while it is still running.
            Callback cb = callback[i];
            cb(callbackUiObj[i]);
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "");
        } catch (...) {
            TLogger::LogEx(std::current_exception(), "");
        }
    }
}

void ULoadData::Reset() {
    uiObjList.Clear();
    callback.Clear();
    callbackUiObj.Clear();
    prefab.Clear();
    sprite.Clear();
    texture.Clear();
}

std::shared_ptr<Eng::Asset> ULoadData::GetPrefab(const std::string& pName) const {
    const auto* v = prefab.Find(pName);
    return v ? *v : nullptr;
}

std::shared_ptr<Eng::Sprite> ULoadData::GetSprite(const std::string& pName) const {
    const auto* v = sprite.Find(pName);
    return v ? *v : nullptr;
}

std::shared_ptr<Eng::Texture2D> ULoadData::GetTexture(const std::string& pName) const {
    const auto* v = texture.Find(pName);
    return v ? *v : nullptr;
}

} // namespace Lorq
