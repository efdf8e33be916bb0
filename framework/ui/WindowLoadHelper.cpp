/*
 * Brings window modules in and turns their templates into scene objects. Load files a window and
 * its callback in a record under the window's uiName; OnAssetOver fills that record when the
 * assets arrive, moves it from sLoadingModule to sLoadedModule, instantiates the waiting windows
 * and then runs their callbacks. Unload drops the record. A module's key is in at most one of the
 * two maps, and the maps hold pooled records by raw pointer.
 */
#include "framework/ui/WindowLoadHelper.h"

#include "engine/assets/ImageAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/LayerMask.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/ui/BUController.h"
#include "framework/ui/GUIUniversalComp.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/ui/WindowOrderHelper.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

// If two windows share a uiName, the first call starts the load and the second only joins its
// record. A call made after the arrival instantiates at once and runs the callback before Load
// returns.
void WindowLoadHelper::Load(BUController* pUiObj, Callback pLoadedCallback) {
    const std::string key = pUiObj->uiName();
    if (auto it = sLoadingModule.find(key); it != sLoadingModule.end()) {
        it->second->Add(pUiObj, std::move(pLoadedCallback));
        return;
    }
    if (auto it = sLoadedModule.find(key); it != sLoadedModule.end()) {
        if (!pUiObj->HasGameObject()) InstatiateUI(pUiObj, it->second);
        SafeInvoke(pLoadedCallback, pUiObj);
        return;
    }
    ULoadData* record = ULoadData::Get();
    record->Add(pUiObj, std::move(pLoadedCallback));
    // Filed before the request goes out, so that OnAssetOver finds the record even if the response
    // comes during the call.
    sLoadingModule[key] = record;
    ModuleHub::Asset()->LoadAllAssets(AssetSubType::UIModule, key, &WindowLoadHelper::OnAssetOver);
}

void WindowLoadHelper::Unload(BUController* pUiObj) {
    const std::string key = pUiObj->uiName();
    if (auto it = sLoadingModule.find(key); it != sLoadingModule.end()) {
        ULoadData* record = it->second;
        // The map entry goes before the record returns to the pool, so a key never leads to a
        // record that may be handed out again.
        sLoadingModule.erase(it);
        ULoadData::Release(record);
    }
    if (auto it = sLoadedModule.find(key); it != sLoadedModule.end()) {
        ULoadData* record = it->second;
        sLoadedModule.erase(it);
        ULoadData::Release(record);
    }
    // Only this window's state is reset; others sharing the module keep theirs.
    pUiObj->state = ULifeState::None;
    ModuleHub::Asset()->DelBundle(AssetSubType::UIModule, key);
}

void WindowLoadHelper::ClearData() {
    ULoadData::Clear();
    // Records handed out are deleted here: the pool only keeps idle ones.
    for (auto& [key, record] : sLoadingModule) delete record;
    for (auto& [key, record] : sLoadedModule) delete record;
    sLoadingModule.clear();
    sLoadedModule.clear();
}

void WindowLoadHelper::OnAssetOver(IAssestResponse* pAsset) {
    const std::string key = pAsset->moduleName();
    auto it = sLoadingModule.find(key);
    // The module was unloaded while its load was under way. No record waits for it, so the bundle
    // is given back.
    if (it == sLoadingModule.end()) {
        ModuleHub::Asset()->DelBundle(pAsset);
        return;
    }
    ULoadData* record = it->second;
    for (const auto& asset : pAsset->GetAllLoadedAssets()) {
        if (!asset) continue;
        auto image = Eng::AssetAs<Eng::ImageAsset>(asset);
        if (image && image->kind() == Eng::AssetKind::Sprite) {
            // The sprite covers the whole image with its pivot in the centre: a 64 x 32 image
            // gives the rectangle 0, 0, 64, 32.
            auto sprite = Eng::Sprite::Create(
                image->texture(), Eng::Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())), {0.5f, 0.5f});
            if (sprite) {
                sprite->name = asset->name;
                record->sprite.Set(asset->name, sprite);
            }
        } else if (image && image->kind() == Eng::AssetKind::Texture) {
            if (image->texture()) record->texture.Set(asset->name, image->texture());
        } else {
            // Everything that is neither a sprite nor a texture image lands here, window templates
            // included; InstatiateUI looks them up by prefabName.
            record->prefab.Set(asset->name, asset);
        }
    }
    // The move comes before any window is made, so a Load of the same module from a waking
    // component or a callback takes the loaded path and does not start a second request.
    sLoadingModule.erase(it);
    sLoadedModule[key] = record;
    // On a copy: instantiation wakes the template's components, which may open more windows. A
    // window that still has its scene object (its module was released by a mate) keeps it.
    ExList<BUController*> windows = record->uiObjList;
    for (BUController* window : windows)
        if (!window->HasGameObject()) InstatiateUI(window, record);
    // Runs after all the windows have been tried, and also for a window whose template failed, so
    // a callback may meet a window without a scene object.
    record->EndLoad();
    ModuleHub::Asset()->UnloadLink(pAsset->abName());
}

void WindowLoadHelper::InstatiateUI(BUController* pUiObj, ULoadData* pLoadData) {
    Eng::Transform* parent = WindowOrderHelper::GetLayerParent(pUiObj->layer());
    auto prefab = Eng::AssetAs<Eng::ObjectTemplate>(pLoadData->GetPrefab(pUiObj->prefabName()));
    if (!prefab) {
        TLogger::Error("找不到预设 " + pUiObj->prefabName() + " (bundle UIModule/" + pUiObj->uiName() + ")");
        return;
    }
    // Plain sprite names in the template come from this window's module.
    UIComponentTypes::SetCurrentModule(pLoadData);
    std::shared_ptr<Eng::GameObject> instance = prefab->Instantiate(parent);
    // Cleared before the result is checked, so a failed instantiation does not leave this module
    // current for the next template.
    UIComponentTypes::SetCurrentModule(nullptr);
    if (!instance) {
        TLogger::Error("T_UI=bundle UIModule/" + pUiObj->uiName() + ", template \"" + pUiObj->prefabName() +
                       "\" could not be instantiated; the window goes on without it");
        return;
    }
    // Windows live on the UI render layer, the only one the UI camera sees.
    TransUtil::ForChild(instance->transform(), [](Eng::Transform* t) { t->gameObject()->layer = Eng::LayerMask::kUI; });
    instance->layer = Eng::LayerMask::kUI;
    instance->SetActive(true);
    instance->name = pUiObj->prefabName();
    instance->transform()->ResetLocal();
    pUiObj->SetGameObject(instance);
    if (pUiObj->agent) pUiObj->agent->Register(pUiObj, pLoadData, instance->GetComponent<GUIUniversalComp>());
    // Replaces the zero position that ResetLocal gave: a new window stays at x = -5000 until other
    // code moves it.
    instance->transform()->SetLocalPosition({-5000, 0, 0});

    // Only the root's first child is searched, and its first live component that is an
    // IUITweenEffect wins. With none, SetTween receives null.
    IUITweenEffect* effect = nullptr;
    if (instance->transform()->childCount() > 0) {
        Eng::GameObject* panel = instance->transform()->GetChild(0)->gameObject();
        for (const auto& component : panel->components())
            if (auto* e = dynamic_cast<IUITweenEffect*>(component.get()); e && !component->destroyed()) {
                effect = e;
                break;
            }
    }
    pUiObj->SetTween(effect);
    if (effect) {
        pUiObj->tweenSwitch = true;
        effect->Init(pUiObj);
    }
}

// An empty callback is allowed. Whatever a callback throws is logged and stops here, so it does
// not reach the caller of Load.
void WindowLoadHelper::SafeInvoke(const Callback& pCallback, BUController* pTarget) {
    if (!pCallback) return;
    try {
        pCallback(pTarget);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    } catch (...) {
        TLogger::LogEx(std::current_exception(), "");
    }
}

} // namespace Lorq
