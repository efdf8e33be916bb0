/*
 * Collects callbacks for one loaded object, sorted by the kind of asset they want, and answers
 * them in one go. Get takes an instance from the pool, AddCallback and AddCallbackData fill its
 * five lists, and InvokeCallback converts the object for each list in use and then releases the
 * instance. An instance is therefore good for one answer and must not be touched after
 * InvokeCallback or Release.
 */
#include "framework/resources/ThingCallbackData.h"

#include <typeinfo>

#include "engine/assets/ImageAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/math/Rect.h"
#include "framework/base/ReferencePool.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {
std::shared_ptr<Eng::Texture2D> TextureOf(const Eng::ImageAsset& pImage) { return pImage.texture(); }

// Gives null for a destroyed image or one of another kind, so an image loaded as a sprite does not
// answer a texture callback, nor the reverse.
std::shared_ptr<Eng::ImageAsset> ImageOf(const std::shared_ptr<Eng::Object>& pObj, Eng::AssetKind pKind) {
    auto image = std::dynamic_pointer_cast<Eng::ImageAsset>(pObj);
    return image && !image->destroyed() && image->kind() == pKind ? image : nullptr;
}
} // namespace

// The flag set here is the one Release tests, so an instance that has been cleared is not handed
// to the pool a second time.
void ThingCallbackData::Clear() {
    goCallback.Clear();
    textCallback.Clear();
    spriteCallback.Clear();
    textureCallback.Clear();
    matCallback.Clear();
    mIsDispose = true;
}

ThingCallbackData* ThingCallbackData::Get() { return ReferencePool::Get<ThingCallbackData>(); }
ThingCallbackData* ThingCallbackData::Get(GoCallback pCallback) { return Get()->AddCallback(std::move(pCallback)); }
ThingCallbackData* ThingCallbackData::Get(TextCallback pCallback) { return Get()->AddCallback(std::move(pCallback)); }
ThingCallbackData* ThingCallbackData::Get(SpriteCallback pCallback) { return Get()->AddCallback(std::move(pCallback)); }
ThingCallbackData* ThingCallbackData::Get(TextureCallback pCallback) { return Get()->AddCallback(std::move(pCallback)); }
ThingCallbackData* ThingCallbackData::Get(MaterialCallback pCallback) { return Get()->AddCallback(std::move(pCallback)); }

void ThingCallbackData::Release(ThingCallbackData* pData) {
    if (!pData || pData->mIsDispose) return;
    ReferencePool::Release(pData);
}

// Empty functions are dropped, here and in the other overloads, so a non-empty list means that
// someone really waits for that kind; InvokeCallback relies on this to skip conversions.
ThingCallbackData* ThingCallbackData::AddCallback(GoCallback pCallback) {
    if (pCallback) goCallback.Add(std::move(pCallback));
    return this;
}
ThingCallbackData* ThingCallbackData::AddCallback(TextCallback pCallback) {
    if (pCallback) textCallback.Add(std::move(pCallback));
    return this;
}
ThingCallbackData* ThingCallbackData::AddCallback(SpriteCallback pCallback) {
    if (pCallback) spriteCallback.Add(std::move(pCallback));
    return this;
}
ThingCallbackData* ThingCallbackData::AddCallback(TextureCallback pCallback) {
    if (pCallback) textureCallback.Add(std::move(pCallback));
    return this;
}

ThingCallbackData* ThingCallbackData::AddCallback(MaterialCallback pCallback) {
    if (pCallback) matCallback.Add(std::move(pCallback));
    return this;
}

// Takes over pData: its lists are copied into wrappers and it is then released, so the caller must
// not use it again. Each kind in use adds a single entry; two sprite callbacks in pData become one
// entry here that runs both. Passing this object itself changes nothing, as it would otherwise be
// released while in use.
ThingCallbackData* ThingCallbackData::AddCallbackData(ThingCallbackData* pData) {
    if (!pData || pData == this) return this;
    if (!pData->goCallback.IsEmpty()) goCallback.Add([d = pData->goCallback](const std::shared_ptr<Eng::GameObject>& o) mutable { d(o); });
    if (!pData->textCallback.IsEmpty())
        textCallback.Add([d = pData->textCallback](const std::shared_ptr<Eng::TextAsset>& o) mutable { d(o); });
    if (!pData->spriteCallback.IsEmpty())
        spriteCallback.Add([d = pData->spriteCallback](const std::shared_ptr<Eng::Sprite>& o) mutable { d(o); });
    if (!pData->textureCallback.IsEmpty())
        textureCallback.Add([d = pData->textureCallback](const std::shared_ptr<Eng::Texture2D>& o) mutable { d(o); });
    if (!pData->matCallback.IsEmpty()) matCallback.Add([d = pData->matCallback](const std::shared_ptr<Eng::Material>& o) mutable { d(o); });
    Release(pData);
    return this;
}

// Each list in use is called once, with null when the object is missing or of the wrong type, so
// waiting callers also hear of a failed load. An exception that escapes a list is logged and skips
// the kinds after it, but the release at the end still happens.
void ThingCallbackData::InvokeCallback(const std::shared_ptr<Eng::Object>& pObj) {
    try {
        if (!goCallback.IsEmpty()) {
            std::shared_ptr<Eng::GameObject> go;
            // Exactly a game object, not a kind derived from one.
            if (const Eng::Object* obj = pObj.get(); obj && typeid(*obj) == typeid(Eng::GameObject))
                go = std::static_pointer_cast<Eng::GameObject>(pObj);
            goCallback(go);
        }
        if (!textCallback.IsEmpty()) textCallback(std::dynamic_pointer_cast<Eng::TextAsset>(pObj));
        if (!spriteCallback.IsEmpty()) {
            std::shared_ptr<Eng::Sprite> sprite;
            if (auto image = ImageOf(pObj, Eng::AssetKind::Sprite))
                if (auto texture = TextureOf(*image)) {
                    // One sprite is made per answer and passed to the whole list. It covers the
                    // full image with its pivot in the middle: a 64 by 32 image gives the
                    // rectangle 0, 0, 64, 32 and the pivot 0.5, 0.5.
                    sprite = Eng::Sprite::Create(texture,
                                                 Eng::Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())),
                                                 Eng::Vector2(0.5f, 0.5f));
                    if (sprite) sprite->name = image->name;
                }
            spriteCallback(sprite);
        }
        if (!textureCallback.IsEmpty()) {
            auto image = ImageOf(pObj, Eng::AssetKind::Texture);
            textureCallback(image ? TextureOf(*image) : nullptr);
        }
        if (!matCallback.IsEmpty()) {
            // Accepts either a loaded material asset, whose material is taken out, or an object
            // that is itself a material.
            std::shared_ptr<Eng::Material> material;
            if (auto asset = std::dynamic_pointer_cast<Eng::MaterialAsset>(pObj); asset && !asset->destroyed())
                material = asset->material();
            else material = std::dynamic_pointer_cast<Eng::Material>(pObj);
            matCallback(material);
        }
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    } catch (...) {
        TLogger::LogEx(std::current_exception(), "");
    }
    // Stays outside the try block so that it runs after a failure too, and comes last because the
    // lists are still needed until then.
    Release(this);
}

} // namespace Lorq
