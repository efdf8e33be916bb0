/*
 * Wraps the asset manager's load and lookup calls for shared UI assets and narrows each result to
 * the expected type. The Load methods queue a request and deliver through a callback, while the
 * Get methods only look at what an earlier load has kept. An asset of the wrong kind is reported
 * as null, just like one that is absent, so callers have a single case to test.
 */
#include "framework/resources/AssetHub.h"

#include "framework/app/ModuleHub.h"
#include "framework/resources/AssetManager.h"

namespace Lorq {

namespace {
AssetHub::Image AsSprite(const std::shared_ptr<Eng::Asset>& pAsset) {
    auto image = Eng::AssetAs<Eng::ImageAsset>(pAsset);
    // Sprites and textures share one asset class, so the cast alone cannot tell them apart; a
    // plain texture gives null here.
    return image && image->isSprite() ? image : nullptr;
}
AssetHub::Image AsTexture(const std::shared_ptr<Eng::Asset>& pAsset) {
    auto image = Eng::AssetAs<Eng::ImageAsset>(pAsset);
    return image && image->kind() == Eng::AssetKind::Texture ? image : nullptr;
}
} // namespace

void AssetHub::LoadConmonFontAsync(const std::string& pName, std::function<void(Font)> pCallback) {
    // The name goes in twice, as module and as asset. The callback is moved into the closure
    // because it may run after this method has returned.
    ModuleHub::Asset()->LoadAsset(AssetSubType::UIFont, pName, pName, [cb = std::move(pCallback)](IAssestResponse* pResponse) {
        if (cb) cb(pResponse ? pResponse->GetAsset<Eng::FontAsset>(pResponse->moduleName()) : nullptr);
    });
}

void AssetHub::LoadCommonSpriteAsync(const std::string& pModule, const std::string& pName, std::function<void(Image)> pCallback) {
    ModuleHub::Asset()->LoadAsset(AssetSubType::UISprite, pModule, pName, [cb = std::move(pCallback)](IAssestResponse* pResponse) {
        // Takes the asset this request loaded, whereas the font and texture loads look theirs up
        // by module name.
        if (cb) cb(pResponse ? AsSprite(pResponse->loadedAsset()) : nullptr);
    });
}

void AssetHub::LoadCommonAllSpriteAsync(const std::string& pModule, std::function<void()> pCallback) {
    // The callback only signals the end and carries no result; read the sprites with
    // GetCommomSprites afterwards.
    ModuleHub::Asset()->LoadAllAssets(AssetSubType::UISprite, pModule, [cb = std::move(pCallback)](IAssestResponse*) {
        if (cb) cb();
    });
}

void AssetHub::LoadCommonTextureAsync(const std::string& pName, std::function<void(Image)> pCallback) {
    ModuleHub::Asset()->LoadAsset(AssetSubType::UITexture, pName, pName, [cb = std::move(pCallback)](IAssestResponse* pResponse) {
        if (cb) cb(pResponse ? AsTexture(pResponse->GetAsset(pResponse->moduleName())) : nullptr);
    });
}

AssetHub::Image AssetHub::GetCommomSprite(const std::string& pModule, const std::string& pName) {
    return AsSprite(ModuleHub::Asset()->GetAssetResponse(AssetSubType::UISprite, pModule)->GetAsset(pName));
}

ExList<AssetHub::Image> AssetHub::GetCommomSprites(const std::string& pModule) {
    ExList<Image> out;
    // Kept assets that are not sprites are skipped, so the list can be shorter than the module's
    // asset count and holds no nulls.
    for (const auto& asset : ModuleHub::Asset()->GetAssetResponse(AssetSubType::UISprite, pModule)->GetAllLoadedAssets())
        if (Image sprite = AsSprite(asset)) out.Add(sprite);
    return out;
}

AssetHub::Font AssetHub::GetCommomFont(const std::string& pName) {
    return ModuleHub::Asset()->GetAssetResponse(AssetSubType::UIFont, pName)->GetAsset<Eng::FontAsset>(pName);
}

AssetHub::Image AssetHub::GetCommomTexture(const std::string& pName) {
    return AsTexture(ModuleHub::Asset()->GetAssetResponse(AssetSubType::UITexture, pName)->GetAsset(pName));
}

} // namespace Lorq
