/*
 * Loads a text asset from the one resource bundle, opening that bundle anew for each call and
 * reporting failure as null plus an optional message.
 */
#include "engine/assets/Resources.h"

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Paths.h"

namespace Eng {

namespace {
std::string sBundlePath;
}

std::string Resources::bundlePath() {
    if (!sBundlePath.empty()) return sBundlePath;
    return (std::filesystem::path(Paths::streamingAssetsPath()) / "res" / kBundleFile).string();
}

// An empty path brings back the default.
void Resources::SetBundlePath(const std::string& pPath) { sBundlePath = pPath; }

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& pName, std::string* pError) {
    const std::string path = bundlePath();
    std::error_code ec;
    // The error_code form does not throw, so a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        if (pError) *pError = path + " does not exist";
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path, 0, kDataOffset);
    if (!bundle) {
        if (pError) *pError = path + " is not a readable bundle";
        return nullptr;
    }
    std::shared_ptr<TextAsset> text = bundle->LoadAsset<TextAsset>(pName);
    // Runs whether or not the asset was found, so every bundle opened here is also unloaded.
    bundle->Unload(false);
    if (!text && pError) *pError = "no text asset \"" + pName + "\" in " + path;
    return text;
}

} // namespace Eng
