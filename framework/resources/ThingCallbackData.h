#pragma once
#include <functional>
#include <memory>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/base/IReference.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// The callbacks of one thing request, pooled. Invoking runs them once and returns the set to
// its pool.
class ThingCallbackData : public IReference {
public:
    using GoCallback = std::function<void(const std::shared_ptr<Eng::GameObject>&)>;
    using TextCallback = std::function<void(const std::shared_ptr<Eng::TextAsset>&)>;
    using SpriteCallback = std::function<void(const std::shared_ptr<Eng::Sprite>&)>;
    using TextureCallback = std::function<void(const std::shared_ptr<Eng::Texture2D>&)>;
    using MaterialCallback = std::function<void(const std::shared_ptr<Eng::Material>&)>;

    TvGameAction<const std::shared_ptr<Eng::GameObject>&> goCallback;
    TvGameAction<const std::shared_ptr<Eng::TextAsset>&> textCallback;
    TvGameAction<const std::shared_ptr<Eng::Sprite>&> spriteCallback;
    TvGameAction<const std::shared_ptr<Eng::Texture2D>&> textureCallback;
    TvGameAction<const std::shared_ptr<Eng::Material>&> matCallback;
    bool mIsDispose = true;

    void Born() override { mIsDispose = false; }
    void Clear() override;

    static ThingCallbackData* Get();
    static ThingCallbackData* Get(GoCallback pCallback);
    static ThingCallbackData* Get(TextCallback pCallback);
    static ThingCallbackData* Get(SpriteCallback pCallback);
    static ThingCallbackData* Get(TextureCallback pCallback);
    static ThingCallbackData* Get(MaterialCallback pCallback);
    // Back to the pool unless it is null or already there; a second release does nothing.
    static void Release(ThingCallbackData* pData);

    ThingCallbackData* AddCallback(GoCallback pCallback);
    ThingCallbackData* AddCallback(TextCallback pCallback);
    ThingCallbackData* AddCallback(SpriteCallback pCallback);
    ThingCallbackData* AddCallback(TextureCallback pCallback);
    ThingCallbackData* AddCallback(MaterialCallback pCallback);
    // Subscribes every callback of pData here and releases pData.
    ThingCallbackData* AddCallbackData(ThingCallbackData* pData);

    // Each subscribed callback receives pObj when it is of its kind, else null: a scene object,
    // a text asset, a sprite or a texture (made from an image asset of that kind), a material (of
    // a material asset, or a material itself). The first
    // exception stops the rest and is logged. The set releases itself afterwards.
    void InvokeCallback(const std::shared_ptr<Eng::Object>& pObj);
};

} // namespace Lorq
