/*
 * Connects the engine's template reading with the framework: it enters the components' field
 * tables in the engine's registry and installs the two functions that turn names in a template
 * into sprites and textures. A name without a colon is asked of sCurrent, the module set through
 * SetCurrentModule, and gives null while none is set. A name with a colon goes to KeptImage, which
 * asks the asset manager's response for that bundle first and the open bundles after it. Register
 * has to run before templates that use these kinds or names are read.
 */
#include "framework/ui/UIComponentTypes.h"

#include <mutex>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageAsset.h"
#include "engine/assets/UIComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/app/ModuleHub.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/ui/GUIUniversalComp.h"
#include "framework/ui/ULoadData.h"
#include "framework/ui/anim/UAddCoinAnim.h"
#include "framework/ui/anim/UCurveMoveAnim.h"
#include "framework/ui/anim/UDiamondFlyAnim.h"
#include "framework/ui/effect/UWinDownAnim.h"
#include "framework/ui/effect/UWinEaseAnim.h"
#include "framework/ui/effect/UWinSimpleMove.h"
#include "framework/ui/effect/UWinTipsAnim.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USliceBarImage.h"
#include "framework/ui/graphic/USpriteAnimationStep.h"
#include "framework/ui/graphic/USpriteRendererText.h"
#include "framework/ui/graphic/UTextSpacing.h"
#include "framework/ui/layout/UILayoutHorizontal.h"
#include "framework/ui/layout/UILayoutHorizontalGrid.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/layout/UILayoutVerticalGrid.h"
#include "framework/ui/widget/U2DAdapterScaler.h"
#include "framework/ui/widget/U2DMatchScreenScaler.h"
#include "framework/ui/widget/UDropdown.h"
#include "framework/ui/widget/UEmptyGraphic.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UImageLight.h"
#include "framework/ui/widget/UInputField.h"
#include "framework/ui/widget/UInputField2.h"
#include "framework/ui/widget/UIphoneXAdapter.h"
#include "framework/ui/widget/URawImage.h"
#include "framework/ui/widget/URotateAnim.h"
#include "framework/ui/widget/UScale.h"
#include "framework/ui/widget/UScrollRect.h"
#include "framework/ui/widget/USlider.h"
#include "framework/ui/widget/UText.h"
#include "framework/ui/widget/UToggle.h"
#include "framework/ui/widget/UToggleGroup.h"

namespace Lorq {

namespace {

// "SubType/module:name": the image asset kept by that bundle's asset object, or null.
std::shared_ptr<Eng::ImageAsset> KeptImage(const std::string& pQualified) {
    // "UITexture/shop:icon" has its slash at 9 and its colon at 14, so the module is the 4
    // characters from 10, "shop", and the name starts at 15, "icon". The first slash and the last
    // colon count, so a module may contain slashes itself: "UITexture/a/b:c" gives module "a/b".
    const std::size_t slash = pQualified.find('/'), colon = pQualified.rfind(':');
    // A colon ahead of the slash, as in "a:b/c", makes no qualified name. Without this test the
    // unsigned length colon - slash - 1 would wrap round to a huge number.
    if (slash == std::string::npos || colon == std::string::npos || colon < slash) return nullptr;
    AssetSubType type{};
    if (!TryParseAssetSubType(pQualified.substr(0, slash), type)) return nullptr;
    const std::string module = pQualified.substr(slash + 1, colon - slash - 1), name = pQualified.substr(colon + 1);
    // A response that lacks the image does not end the search; the open bundles are tried next.
    if (IAssestResponse* response = ModuleHub::Asset()->GetAssetResponse(type, module))
        if (auto kept = response->GetAsset<Eng::ImageAsset>(name)) return kept;
    // Otherwise from the bundle itself when it is open (opened for one asset of it, or as a
    // dependency of the bundle being instantiated); it keeps what it decoded.
    const std::string file = LoadHelper::GetAbFullName(type, module);
    // Both the file name and the content must match. The first bundle that passes decides the
    // result, even when its load gives null.
    for (const auto& bundle : Eng::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() == file && bundle->Contains(name)) return bundle->LoadAsset<Eng::ImageAsset>(name);
    return nullptr;
}

} // namespace

std::shared_ptr<Eng::Sprite> UIComponentTypes::FindSprite(const std::string& pName) {
    // The colon alone picks the route, here and in FindTexture, so a plain name must not contain
    // one.
    if (pName.find(':') == std::string::npos) return sCurrent ? sCurrent->GetSprite(pName) : nullptr;
    auto image = KeptImage(pName);
    // An image of width 0 counts as not found, so the caller gets null rather than a sprite over
    // an empty rect.
    if (!image || image->width() == 0) return nullptr;
    // The rect takes in the whole image: one of 200 by 100 gives Rect(0, 0, 200, 100). Each call
    // for a qualified name goes through Create again, over the texture the image already has.
    auto sprite = Eng::Sprite::Create(
        image->texture(), Eng::Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())), {0.5f, 0.5f});
    // The sprite takes the image's own name, not the qualified name it was looked up by.
    if (sprite) sprite->name = image->name;
    return sprite;
}

std::shared_ptr<Eng::Texture2D> UIComponentTypes::FindTexture(const std::string& pName) {
    if (pName.find(':') == std::string::npos) return sCurrent ? sCurrent->GetTexture(pName) : nullptr;
    auto image = KeptImage(pName);
    // The same test as for sprites, so a qualified name that gives no sprite for want of an image
    // or width gives no texture either.
    return image && image->width() > 0 ? image->texture() : nullptr;
}

void UIComponentTypes::Register() {
    static std::once_flag sOnce;
    // The tables are entered once per process, even if several threads call Register. Should the
    // lambda throw, the flag stays unset and the next call runs it again from the start.
    std::call_once(sOnce, [] {
        Eng::UIComponents::Register();
        // The framework's names for engine kinds read and clone as those kinds.
        for (const auto& [name, table] :
             {std::pair{"UImage", &Eng::Image::Fields()}, std::pair{"URawImage", &Eng::RawImage::Fields()},
              std::pair{"UScrollRect", &Eng::ScrollRect::Fields()}, std::pair{"UInputField", &Eng::InputField::Fields()},
              std::pair{"USlider", &Eng::Slider::Fields()}, std::pair{"UDropdown", &Eng::Dropdown::Fields()}})
            Eng::ComponentRegistry::RegisterFields(*table, name);
        // These kinds bring field tables of their own and need no name passed, unlike the six
        // above, which borrow an engine table. A new framework component with its own table has to
        // be added here before templates can name it.
        for (const Eng::ComponentFields* table : {&GUIUniversalComp::Fields(),
                                                  &UText::Fields(),
                                                  &USliceBarImage::Fields(),
                                                  &UImageLine::Fields(),
                                                  &UInputField2::Fields(),
                                                  &UEmptyGraphic::Fields(),
                                                  &UToggle::Fields(),
                                                  &UToggleGroup::Fields(),
                                                  &UScale::Fields(),
                                                  &URotateAnim::Fields(),
                                                  &UImageLight::Fields(),
                                                  &U2DAdapterScaler::Fields(),
                                                  &U2DMatchScreenScaler::Fields(),
                                                  &UIphoneXAdapter::Fields(),
                                                  &UWinEaseAnim::Fields(),
                                                  &UWinTipsAnim::Fields(),
                                                  &UWinDownAnim::Fields(),
                                                  &UWinSimpleMove::Fields(),
                                                  &UTextSpacing::Fields(),
                                                  &USpriteRendererText::Fields(),
                                                  &UCurveMoveAnim::Fields(),
                                                  &USpriteAnimationStep::Fields(),
                                                  &UDiamondFlyAnim::Fields(),
                                                  &UAddCoinAnim::Fields(),
                                                  &UILayoutVertical::Fields(),
                                                  &UILayoutHorizontal::Fields(),
                                                  &UILayoutVerticalGrid::Fields(),
                                                  &UILayoutHorizontalGrid::Fields()})
            Eng::ComponentRegistry::RegisterFields(*table);
    });
    // The resolvers are set on every call, outside the once block; setting the same functions
    // again changes nothing. They stay installed between windows and read sCurrent at the moment a
    // name is looked up.
    Eng::UIComponents::SetSpriteResolver(&UIComponentTypes::FindSprite);
    Eng::UIComponents::SetTextureResolver(&UIComponentTypes::FindTexture);
}

} // namespace Lorq
