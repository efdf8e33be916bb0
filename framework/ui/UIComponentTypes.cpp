/*
 * Connects the component names and asset names written in window templates to framework classes
 * and loaded images. Register fills the engine's component registry with readers, which either
 * parse the JSON themselves or let an engine reader build the engine kind and copy its fields
 * across. It also installs FindSprite and FindTexture as the engine's resolvers, and the sprite
 * fields read here go back through that sprite resolver. Plain names depend on the module set by
 * SetCurrentModule, so it has to be set while a window's template is being instantiated.
 */
#include "framework/ui/UIComponentTypes.h"

#include <mutex>
#include <stdexcept>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/assets/UIComponents.h"
#include "framework/app/ModuleHub.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/ui/GUIUniversalComp.h"
#include "framework/ui/ULoadData.h"
#include "framework/ui/effect/UWinDownAnim.h"
#include "framework/ui/effect/UWinEaseAnim.h"
#include "framework/ui/effect/UWinSimpleMove.h"
#include "framework/ui/effect/UWinTipsAnim.h"
#include "framework/ui/anim/UAddCoinAnim.h"
#include "framework/ui/anim/UCurveMoveAnim.h"
#include "framework/ui/anim/UDiamondFlyAnim.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USliceBarImage.h"
#include "framework/ui/graphic/USpriteAnimationStep.h"
#include "framework/ui/layout/UILayoutHorizontal.h"
#include "framework/ui/layout/UILayoutHorizontalGrid.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/layout/UILayoutVerticalGrid.h"
#include "framework/ui/graphic/USpriteRendererText.h"
#include "framework/ui/graphic/UTextSpacing.h"
#include "framework/ui/widget/U2DAdapterScaler.h"
#include "framework/ui/widget/U2DMatchScreenScaler.h"
#include "framework/ui/widget/UEmptyGraphic.h"
#include "framework/ui/widget/UIphoneXAdapter.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UImageLight.h"
#include "framework/ui/widget/UDropdown.h"
#include "framework/ui/widget/UInputField.h"
#include "framework/ui/widget/UInputField2.h"
#include "framework/ui/widget/USlider.h"
#include "framework/ui/widget/URawImage.h"
#include "framework/ui/widget/URotateAnim.h"
#include "framework/ui/widget/UScale.h"
#include "framework/ui/widget/UScrollRect.h"
#include "framework/ui/widget/UText.h"
#include "framework/ui/widget/UToggle.h"
#include "framework/ui/widget/UToggleGroup.h"

namespace Lorq {

namespace {

using Json = Eng::ComponentRegistry::Json;

// For kinds that parse their own fields: T needs a FromJson that accepts the component's JSON
// object.
template <class T>
void RegisterWithJson(const char* pName) {
    Eng::ComponentRegistry::Register<T>(pName, [](T& pComp, const Json& pData) { pComp.FromJson(pData); });
}

// A framework subclass of an engine graphic reads the engine kind's fields: the engine's reader
// builds one, and its fields are copied over.
template <class Derived, class Base>
void RegisterLike(const char* pName, const char* pEngineName, void (*pCopy)(const Base&, Derived&)) {
    // The engine's reader is looked up once, at registration, and kept in the lambda. The engine
    // kinds therefore have to be registered before this runs, or it throws.
    Eng::ComponentRegistry::Factory base = Eng::ComponentRegistry::Find(pEngineName);
    if (!base) throw std::logic_error(std::string("the engine's ") + pEngineName + " reader is missing");
    Eng::ComponentRegistry::RegisterFactory(pName, [base, pCopy](const Json& pData) -> std::shared_ptr<Eng::Component> {
        std::shared_ptr<Eng::Component> read = base(pData);
        auto derived = std::make_shared<Derived>();
        // The cast is unchecked: the reader named by pEngineName must build a Base or a class
        // derived from it. The engine object is only a carrier for the fields and is dropped when
        // the lambda returns.
        pCopy(static_cast<const Base&>(*read), *derived);
        return derived;
    });
}

// Shared by the image, raw image and text copies, which add their own fields after it.
void CopyGraphic(const Eng::Graphic& pFrom, Eng::Graphic& pTo) {
    pTo.color = pFrom.color;
    pTo.raycastTarget = pFrom.raycastTarget;
}

// A template because several framework classes take the fields of Eng::Image. A field missing from
// this list keeps T's default whatever the template says, so a new engine field has to be added
// here as well.
template <class T>
void CopyImage(const Eng::Image& pFrom, T& pTo) {
    CopyGraphic(pFrom, pTo);
    pTo.sprite = pFrom.sprite;
    pTo.type = pFrom.type;
    pTo.fillMethod = pFrom.fillMethod;
    pTo.fillOrigin = pFrom.fillOrigin;
    pTo.fillAmount = pFrom.fillAmount;
    pTo.fillClockwise = pFrom.fillClockwise;
    pTo.preserveAspect = pFrom.preserveAspect;
    pTo.fillCenter = pFrom.fillCenter;
}

void CopyRawImage(const Eng::RawImage& pFrom, URawImage& pTo) {
    CopyGraphic(pFrom, pTo);
    pTo.texture = pFrom.texture;
    pTo.uvRect = pFrom.uvRect;
}

void CopyText(const Eng::Text& pFrom, UText& pTo) {
    CopyGraphic(pFrom, pTo);
    pTo.text = pFrom.text;
    pTo.font = pFrom.font;
    pTo.fontSize = pFrom.fontSize;
    pTo.fontStyle = pFrom.fontStyle;
    pTo.lineSpacing = pFrom.lineSpacing;
    pTo.supportRichText = pFrom.supportRichText;
    pTo.alignment = pFrom.alignment;
    pTo.horizontalOverflow = pFrom.horizontalOverflow;
    pTo.verticalOverflow = pFrom.verticalOverflow;
    pTo.resizeTextForBestFit = pFrom.resizeTextForBestFit;
    pTo.resizeTextMinSize = pFrom.resizeTextMinSize;
    pTo.resizeTextMaxSize = pFrom.resizeTextMaxSize;
}

// Content and viewport are copied as paths, not as objects.
void CopyScroll(const Eng::ScrollRect& pFrom, UScrollRect& pTo) {
    pTo.contentPath = pFrom.contentPath;
    pTo.viewportPath = pFrom.viewportPath;
    pTo.horizontal = pFrom.horizontal;
    pTo.vertical = pFrom.vertical;
    pTo.movementType = pFrom.movementType;
    pTo.elasticity = pFrom.elasticity;
    pTo.inertia = pFrom.inertia;
    pTo.decelerationRate = pFrom.decelerationRate;
    pTo.scrollSensitivity = pFrom.scrollSensitivity;
}

// For controls whose engine class can copy its own settings; no field list has to be kept in step
// here.
template <class Derived, class Base>
void CopyControl(const Base& pFrom, Derived& pTo) { pFrom.CopySettingsTo(pTo); }

// Only the raycast flag is taken over; a colour given in the template has no effect on this kind.
void CopyEmpty(const Eng::Graphic& pFrom, UEmptyGraphic& pTo) { pTo.raycastTarget = pFrom.raycastTarget; }

// "SubType/module:name": the image asset kept by that bundle's asset object, or null.
std::shared_ptr<Eng::ImageAsset> KeptImage(const std::string& pQualified) {
    // The first '/' ends the type and the last ':' starts the name, so the module may itself
    // contain slashes. "A/b/c:d" has them at 1 and 5, which gives type "A", module "b/c" and name
    // "d". A colon before the slash is refused.
    const std::size_t slash = pQualified.find('/'), colon = pQualified.rfind(':');
    if (slash == std::string::npos || colon == std::string::npos || colon < slash) return nullptr;
    AssetSubType type{};
    if (!TryParseAssetSubType(pQualified.substr(0, slash), type)) return nullptr;
    const std::string module = pQualified.substr(slash + 1, colon - slash - 1), name = pQualified.substr(colon + 1);
    // The asset object is asked first; having no such object, or one without this image, leads on
    // to the open bundles.
    if (IAssestResponse* response = ModuleHub::Asset()->GetAssetResponse(type, module))
        if (auto kept = response->GetAsset<Eng::ImageAsset>(name)) return kept;
    // Otherwise from the bundle itself when it is open (opened for one asset of it, or as a
    // dependency of the bundle being instantiated); it keeps what it decoded.
    const std::string file = LoadHelper::GetAbFullName(type, module);
    // Only bundles that are already open are searched, none is opened for the name. The first one
    // with the right file name that contains the asset decides the result.
    for (const auto& bundle : Eng::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() == file && bundle->Contains(name)) return bundle->LoadAsset<Eng::ImageAsset>(name);
    return nullptr;
}

// Builds a new texture from the pixels on each call, so two lookups of the same qualified name
// give two separate textures.
std::shared_ptr<Eng::Texture2D> TextureOf(const Eng::ImageAsset& pImage) {
    auto texture = Eng::Texture2D::FromRGBA(pImage.width(), pImage.height(), pImage.pixels().data());
    texture->name = pImage.name;
    return texture;
}

// A template's sprite name, or null (logged) when it names nothing.
std::shared_ptr<Eng::Sprite> SpriteField(const Json& pData, const char* pKey) {
    // A missing field and an empty name both give null without asking the resolver.
    const std::string name = pData.value(pKey, std::string());
    return name.empty() ? nullptr : Eng::UIComponents::ResolveSprite(name);
}


// A list of sprite names, or null (logged) for each that names nothing.
std::vector<std::shared_ptr<Eng::Sprite>> SpriteList(const Json& pData, const char* pKey) {
    // A name that resolves to null still takes its place, so positions match the template: three
    // names with an unknown second one give three entries, the middle one null. A missing field
    // gives an empty list.
    std::vector<std::shared_ptr<Eng::Sprite>> out;
    auto it = pData.find(pKey);
    if (it == pData.end()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("field \"") + pKey + "\": expected a list of sprite names");
    for (const Json& name : *it) out.push_back(Eng::UIComponents::ResolveSprite(name.get<std::string>()));
    return out;
}

void ReadSpriteText(USpriteRendererText& pText, const Json& pData) {
    // Without "sprites" the component keeps the list it has, whereas "point" and "comma" are
    // assigned either way and become null when absent.
    if (pData.contains("sprites")) pText.mAllSprite = SpriteList(pData, "sprites");
    pText.mPoint = SpriteField(pData, "point");
    pText.mComma = SpriteField(pData, "comma");
    pText.mGap = pData.value("gap", pText.mGap);
}

void ReadSpriteAnimation(USpriteAnimationStep& pAnim, const Json& pData) {
    if (pData.contains("sprites")) pAnim.SetSprites(SpriteList(pData, "sprites"));
    pAnim.SetFps(pData.value("fps", pAnim.fps()));
    // Only an explicit false acts here, by pausing; true or a missing field leaves the play state
    // as it is.
    if (!pData.value("isPlay", true)) pAnim.Pause();
    pAnim.isLoop = pData.value("isLoop", pAnim.isLoop);
    pAnim.isSnap = pData.value("isSnap", pAnim.isSnap);
    pAnim.isDestroyOnFinish = pData.value("isDestroyOnFinish", pAnim.isDestroyOnFinish);
}

// "curve": a list of keys, each [time, value] or [time, value, inTangent, outTangent].
void ReadCurveMove(UCurveMoveAnim& pAnim, const Json& pData) {
    auto it = pData.find("curve");
    // Without the field the animation keeps the keys it was built with.
    if (it == pData.end()) return;
    const char* kShape = "field \"curve\": expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!it->is_array()) throw std::runtime_error(kShape);
    Eng::AnimationCurve curve;
    for (const Json& key : *it) {
        // Three numbers are refused, as tangents come only as a pair.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) throw std::runtime_error(kShape);
        for (const Json& n : key)
            if (!n.is_number()) throw std::runtime_error(kShape);
        // With two numbers the tangents stay at Keyframe's defaults: [0.5, 1] sets time 0.5 and
        // value 1 and nothing else.
        Eng::Keyframe k{key[0].get<float>(), key[1].get<float>()};
        if (key.size() == 4) {
            k.inTangent = key[2].get<float>();
            k.outTangent = key[3].get<float>();
        }
        curve.AddKey(k);
    }
    // Handed over only after the whole list has been read, so a malformed key throws before the
    // animation's own keys are touched.
    pAnim.SetKeys(curve);
}

} // namespace

// A ':' alone decides where to look. A name without one belongs to the current module and gives
// null when none is set; a name with one does not depend on the current module.
std::shared_ptr<Eng::Sprite> UIComponentTypes::FindSprite(const std::string& pName) {
    if (pName.find(':') == std::string::npos) return sCurrent ? sCurrent->GetSprite(pName) : nullptr;
    auto image = KeptImage(pName);
    if (!image || image->width() == 0) return nullptr;
    // The sprite covers the whole image: 64 by 32 pixels give Rect(0, 0, 64, 32). It takes the
    // image's own name, not the qualified one it was asked for by.
    auto sprite = Eng::Sprite::Create(TextureOf(*image),
                                      Eng::Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())), {0.5f, 0.5f});
    if (sprite) sprite->name = image->name;
    return sprite;
}

// Follows the same naming rule as FindSprite, but returns the bare texture, which already carries
// the image's name from TextureOf.
std::shared_ptr<Eng::Texture2D> UIComponentTypes::FindTexture(const std::string& pName) {
    if (pName.find(':') == std::string::npos) return sCurrent ? sCurrent->GetTexture(pName) : nullptr;
    auto image = KeptImage(pName);
    return image && image->width() > 0 ? TextureOf(*image) : nullptr;
}

void UIComponentTypes::Register() {
    static std::once_flag sOnce;
    // If a registration throws, call_once does not count the run as done, so the exception reaches
    // the caller and the next call starts the list again.
    std::call_once(sOnce, [] {
        // Has to come first, because the RegisterLike calls below look up the engine's readers by
        // name.
        Eng::UIComponents::Register();
        RegisterWithJson<GUIUniversalComp>("GUIUniversalComp");
        RegisterLike<UImage, Eng::Image>("UImage", "Image", &CopyImage<UImage>);
        RegisterLike<USliceBarImage, Eng::Image>("USliceBarImage", "Image", &CopyImage<USliceBarImage>);
        RegisterLike<URawImage, Eng::RawImage>("URawImage", "RawImage", &CopyRawImage);
        RegisterLike<UText, Eng::Text>("UText", "Text", &CopyText);
        RegisterLike<UScrollRect, Eng::ScrollRect>("UScrollRect", "ScrollRect", &CopyScroll);
        RegisterLike<UInputField, Eng::InputField>("UInputField", "InputField", &CopyControl<UInputField, Eng::InputField>);
        RegisterLike<UInputField2, Eng::InputField>("UInputField2", "InputField", &CopyControl<UInputField2, Eng::InputField>);
        RegisterLike<USlider, Eng::Slider>("USlider", "Slider", &CopyControl<USlider, Eng::Slider>);
        RegisterLike<UDropdown, Eng::Dropdown>("UDropdown", "Dropdown", &CopyControl<UDropdown, Eng::Dropdown>);
        // Read through the "RawImage" reader, since a RawImage is a Graphic and CopyEmpty needs no
        // more than that.
        RegisterLike<UEmptyGraphic, Eng::Graphic>("UEmptyGraphic", "RawImage", &CopyEmpty);
        RegisterWithJson<UToggle>("UToggle");
        // Registered without a reader function, so no template fields are applied to it here.
        Eng::ComponentRegistry::Register<UToggleGroup>("UToggleGroup");
        RegisterWithJson<UScale>("UScale");
        RegisterWithJson<URotateAnim>("URotateAnim");
        RegisterWithJson<UImageLight>("UImageLight");
        RegisterWithJson<U2DAdapterScaler>("U2DAdapterScaler");
        RegisterWithJson<U2DMatchScreenScaler>("U2DMatchScreenScaler");
        RegisterWithJson<UIphoneXAdapter>("UIphoneXAdapter");
        RegisterWithJson<UWinEaseAnim>("UWinEaseAnim");
        RegisterWithJson<UWinTipsAnim>("UWinTipsAnim");
        RegisterWithJson<UWinDownAnim>("UWinDownAnim");
        RegisterWithJson<UWinSimpleMove>("UWinSimpleMove");
        // The component's current value serves as the fallback, so a field left out of the
        // template keeps the class default. The other lambdas below do the same.
        Eng::ComponentRegistry::Register<UTextSpacing>(
            "UTextSpacing", [](UTextSpacing& pEffect, const Json& pData) { pEffect._textSpacing = pData.value("textSpacing", pEffect._textSpacing); });
        Eng::ComponentRegistry::Register<USpriteRendererText>("USpriteRendererText", &ReadSpriteText);
        Eng::ComponentRegistry::Register<UCurveMoveAnim>("UCurveMoveAnim", &ReadCurveMove);
        RegisterLike<UImageLine, Eng::Image>("UImageLine", "Image", &CopyImage<UImageLine>);
        Eng::ComponentRegistry::Register<USpriteAnimationStep>("USpriteAnimationStep", &ReadSpriteAnimation);
        Eng::ComponentRegistry::Register<UDiamondFlyAnim>("UDiamondFlyAnim", [](UDiamondFlyAnim& pAnim, const Json& pData) {
            pAnim.radius = pData.value("radius", pAnim.radius);
        });
        RegisterWithJson<UILayoutVertical>("UILayoutVertical");
        RegisterWithJson<UILayoutHorizontal>("UILayoutHorizontal");
        RegisterWithJson<UILayoutVerticalGrid>("UILayoutVerticalGrid");
        RegisterWithJson<UILayoutHorizontalGrid>("UILayoutHorizontalGrid");
        Eng::ComponentRegistry::Register<UAddCoinAnim>("UAddCoinAnim", [](UAddCoinAnim& pAnim, const Json& pData) {
            pAnim.waitTime = pData.value("waitTime", pAnim.waitTime);
            pAnim.moveGap = pData.value("moveGap", pAnim.moveGap);
        });
    });
    // Outside the once block, so each call installs the resolvers again; a repeated call sets the
    // same two functions.
    Eng::UIComponents::SetSpriteResolver(&UIComponentTypes::FindSprite);
    Eng::UIComponents::SetTextureResolver(&UIComponentTypes::FindTexture);
}

} // namespace Lorq
