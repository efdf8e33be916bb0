#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Eng {

class AssetBundle;
class Scene;

// Scenes kept in bundles. Opening a bundle registers each of its scene entries with the scene
// manager under the entry's name, so the scene loads by name (usually additively) while the
// bundle is open; closing the bundle withdraws them.
//
// A scene entry is JSON: { "roots": [ <object template>, ... ] }, each root an object tree as in
// ObjectTemplate, built in order into the loading scene.
class BundleScenes {
public:
    static void OnOpened(const std::shared_ptr<AssetBundle>& pBundle);
    static void OnClosed(const AssetBundle& pBundle);

    // Builds the objects of scene JSON into the scene being loaded. A malformed scene is logged
    // and builds nothing; a root that fails is logged and left out.
    static void Build(const std::string& pSceneName, std::string_view pJson);
};

} // namespace Eng
