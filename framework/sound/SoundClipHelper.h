#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/base/ExDictionary.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/IAssestResponse.h"
#include "framework/sound/SoundLoadObject.h"

namespace Lorq {

// Clips by name: loaded once through the asset manager, decoded, and shared by every player.
// Requests for a clip that is loading wait for the same load.
class SoundClipHelper {
public:
    static void Init();
    static void Clear();
    // pCallback receives the clip name: at once when the clip is cached, else when it loads. A
    // clip its bundle does not hold is logged once and remembered as missing; its callbacks then
    // run (and find no clip), and so do later requests, at once, until Init, Clear or UnloadClip
    // of that name (after an update that may bring it) forget it.
    static void LoadClip(AssetSubType pType, const std::string& pName, SoundLoadObject::Callback pCallback);
    static void OnClipLoaded(IAssestResponse* pResponse);
    static std::shared_ptr<Eng::AudioClip> GetClip(const std::string& pName);
    static void UnloadClip(const std::string& pName);

    static inline ExDictionary<std::string, std::shared_ptr<Eng::AudioClip>> mAllClip;
    static inline ExDictionary<std::string, SoundLoadObject*> mLoading;
    static inline ExDictionary<std::string, bool> mMissing;

private:
    static void Finish(const std::string& pName);
};

} // namespace Lorq
