/*
 * Connects the UI component types to the template loader. Register hands their field tables to
 * ComponentRegistry, and two replaceable resolvers turn the sprite and texture names in templates
 * into objects. FieldReader asks for images through FindSprite and FindTexture, which log a
 * missing name together with the object being built and return null, so a missing image does not
 * stop the build.
 */
#include "engine/assets/UIComponents.h"

#include <mutex>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Eng {

namespace {

std::mutex sResolverLock; // templates are parsed on workers; factories run on the main thread
UIComponents::SpriteResolver sSprites;
UIComponents::TextureResolver sTextures;

// Asks a resolver, taken under the lock: another thread may set it meanwhile.
template <class Resolver>
auto Resolve(const Resolver& pSlot, const std::string& pName) {
    // Copied under the lock but called after its release, so a slow resolver does not hold up
    // other threads, and one that sets a resolver itself does not deadlock.
    Resolver resolver;
    {
        std::lock_guard lock(sResolverLock);
        resolver = pSlot;
    }
    // No resolver set gives null, just like an unknown name; the callers log both the same way.
    return resolver ? resolver(pName) : nullptr;
}

std::shared_ptr<Sprite> FindSprite(const std::string& pName) {
    std::shared_ptr<Sprite> sprite = Resolve(sSprites, pName);
    if (!sprite) Log::Error(ObjectTemplate::BuildContext() + ": sprite \"" + pName + "\" not found; the image shows its colour only");
    return sprite;
}

std::shared_ptr<Texture2D> FindTexture(const std::string& pName) {
    std::shared_ptr<Texture2D> texture = Resolve(sTextures, pName);
    if (!texture) Log::Error(ObjectTemplate::BuildContext() + ": texture \"" + pName + "\" not found");
    return texture;
}

} // namespace

// Replaces the earlier resolver; a lookup that has already taken its copy still finishes with the
// old one.
void UIComponents::SetSpriteResolver(SpriteResolver pResolver) {
    std::lock_guard lock(sResolverLock);
    sSprites = std::move(pResolver);
}

std::shared_ptr<Sprite> UIComponents::ResolveSprite(const std::string& pName) { return FindSprite(pName); }

void UIComponents::SetTextureResolver(TextureResolver pResolver) {
    std::lock_guard lock(sResolverLock);
    sTextures = std::move(pResolver);
}

void UIComponents::Register() {
    // Makes repeated calls harmless, also from several threads: the tables are registered once,
    // and later callers wait until that is done.
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        for (const ComponentFields* table :
             {&Canvas::Fields(), &CanvasScaler::Fields(), &GraphicRaycaster::Fields(), &RectMask2D::Fields(), &EventSystem::Fields(),
              &CanvasGroup::Fields(), &Image::Fields(), &RawImage::Fields(), &Text::Fields(), &Shadow::Fields(), &Outline::Fields(),
              &Button::Fields(), &Toggle::Fields(), &ToggleGroup::Fields(), &ScrollRect::Fields(), &InputField::Fields(), &Slider::Fields(),
              &Dropdown::Fields(), &SpriteRenderer::Fields()})
            ComponentRegistry::RegisterFields(*table);
    });
}

// The Eng:: is needed: inside the class a plain FindSprite would name this method and call itself
// without end.
std::shared_ptr<Sprite> UIComponents::FindSprite(const std::string& pName) { return Eng::FindSprite(pName); }

std::shared_ptr<Texture2D> UIComponents::FindTexture(const std::string& pName) { return Eng::FindTexture(pName); }

} // namespace Eng
