#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/FontAsset.h"
#include "engine/assets/ImageAsset.h"
#include "framework/base/ExList.h"

namespace Lorq {

// Shortcuts for the shared UI assets, all through the asset manager: fonts share one bundle, each
// sprite module (a sub-folder) is one bundle, each texture is a bundle of its own; a font or
// texture name is both its module and its asset name. The asynchronous forms call back only when a
// callback is given; the synchronous forms read what is kept (none when never loaded).
class AssetHub {
public:
    using Image = std::shared_ptr<Eng::ImageAsset>;
    using Font = std::shared_ptr<Eng::FontAsset>;

    static void LoadConmonFontAsync(const std::string& pName, std::function<void(Font)> pCallback);
    static void LoadCommonSpriteAsync(const std::string& pModule, const std::string& pName, std::function<void(Image)> pCallback);
    static void LoadCommonAllSpriteAsync(const std::string& pModule, std::function<void()> pCallback);
    static void LoadCommonTextureAsync(const std::string& pName, std::function<void(Image)> pCallback);

    static Image GetCommomSprite(const std::string& pModule, const std::string& pName);
    static ExList<Image> GetCommomSprites(const std::string& pModule);
    static Font GetCommomFont(const std::string& pName);
    static Image GetCommomTexture(const std::string& pName);
};

} // namespace Lorq
