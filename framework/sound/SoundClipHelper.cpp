/*
 * Turns clip names into decoded audio clips and tells callers when they are ready. LoadClip
 * answers at once from mAllClip or mMissing, joins a load listed in mLoading, or starts one.
 * OnClipLoaded later files the result in one of the first two maps, and Finish runs the waiting
 * callbacks. These receive only the name and fetch the clip through GetClip, where null means
 * there is none.
 */
#include "framework/sound/SoundClipHelper.h"

#include <span>

#include "engine/assets/AudioClipAsset.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/ListPool.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"

namespace Lorq {

void SoundClipHelper::Init() {
    mAllClip.Clear();
    mMissing.Clear();
}

void SoundClipHelper::Clear() {
    // Waiting callbacks are dropped, not run. A clip arriving later finds no entry in mLoading,
    // unless it was requested again, and is ignored.
    for (auto& entry : mLoading) SoundLoadObject::Release(entry.second);
    mLoading.Clear();
    mAllClip.Clear();
    mMissing.Clear();
}

void SoundClipHelper::LoadClip(AssetSubType pType, const std::string& pName, SoundLoadObject::Callback pCallback) {
    if (mAllClip.ContainsKey(pName) || mMissing.ContainsKey(pName)) {
        if (pCallback) pCallback(pName);
        return;
    }
    if (SoundLoadObject** loading = mLoading.Find(pName)) {
        (*loading)->mLoadingCallbackList.Add(std::move(pCallback));
        return;
    }
    SoundLoadObject* record = SoundLoadObject::Get(pName);
    record->mLoadingCallbackList.Add(std::move(pCallback));
    // Registered before the request goes out, so an answer delivered inside LoadAsset still finds
    // its record.
    mLoading.Set(pName, record);
    ModuleHub::Asset()->LoadAsset(pType, pName, pName, &SoundClipHelper::OnClipLoaded);
}

void SoundClipHelper::OnClipLoaded(IAssestResponse* pResponse) {
    if (!pResponse) return;
    std::shared_ptr<Eng::Asset> asset = pResponse->loadedAsset();
    if (!asset) {
        TLogger::Error("Can Not Found Audio: " + pResponse->moduleName());
        mMissing.Set(pResponse->moduleName(), true);
        Finish(pResponse->moduleName()); // the waiting players find no clip and are let go
        return;
    }
    const std::string name = asset->name;
    if (!mLoading.ContainsKey(name)) return;
    std::shared_ptr<Eng::AudioClip> clip;
    if (auto audio = Eng::AssetAs<Eng::AudioClipAsset>(asset); audio && !audio->destroyed()) {
        const std::string& bytes = audio->bytes();
        clip = Eng::AudioClip::Decode(name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), audio->length());
    }
    // An asset that is not audio leaves a null clip here. The name still counts as loaded, so
    // later requests are answered at once and GetClip returns null.
    mAllClip.Set(name, clip);
    Finish(name);
}

void SoundClipHelper::Finish(const std::string& pName) {
    SoundLoadObject* record = nullptr;
    if (!mLoading.TryGetValue(pName, record)) return;
    // Taken out of the map before the callbacks run: one that calls LoadClip for this name cannot
    // grow the list being walked, and one that calls Clear cannot release the record twice.
    mLoading.Remove(pName);
    for (auto& callback : record->mLoadingCallbackList) {
        if (!callback) continue;
        try {
            callback(pName);
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "");
        }
    }
    SoundLoadObject::Release(record);
}

std::shared_ptr<Eng::AudioClip> SoundClipHelper::GetClip(const std::string& pName) {
    const std::shared_ptr<Eng::AudioClip>* clip = mAllClip.Find(pName);
    return clip ? *clip : nullptr;
}

void SoundClipHelper::UnloadClip(const std::string& pName) {
    mAllClip.Remove(pName);
    mMissing.Remove(pName);
}

} // namespace Lorq
