#include "engine/assets/BundleScenes.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"

namespace Eng {

namespace {
// Which open bundle registered each scene name: a newer bundle may take a name over.
std::map<std::string, std::weak_ptr<AssetBundle>>& Owners() {
    static std::map<std::string, std::weak_ptr<AssetBundle>> sOwners;
    return sOwners;
}
} // namespace

void BundleScenes::OnOpened(const std::shared_ptr<AssetBundle>& pBundle) {
    for (const std::string& name : pBundle->SceneNames()) {
        std::weak_ptr<AssetBundle> weak = pBundle;
        Owners()[name] = weak;
        SceneManager::RegisterScene(name, [weak, name](Scene&) {
            auto bundle = weak.lock();
            auto text = bundle && bundle->isLoaded() ? bundle->LoadAsset<TextAsset>(name) : nullptr;
            if (!text) {
                Log::Error("scene \"" + name + "\": its bundle is closed or the scene does not read");
                return;
            }
            Build(name, text->text());
        });
    }
}

void BundleScenes::OnClosed(const AssetBundle& pBundle) {
    for (const std::string& name : pBundle.SceneNames()) {
        auto it = Owners().find(name);
        if (it == Owners().end()) continue;
        auto owner = it->second.lock();
        if (owner && owner.get() != &pBundle) continue;  // taken over by another open bundle
        Owners().erase(it);
        SceneManager::UnregisterScene(name);
    }
}

void BundleScenes::Build(const std::string& pSceneName, std::string_view pJson) {
    auto doc = nlohmann::ordered_json::parse(pJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("scene \"" + pSceneName + "\": malformed JSON, nothing built");
        return;
    }
    auto roots = doc.find("roots");
    if (roots == doc.end()) return;  // an empty scene
    if (!roots->is_array()) {
        Log::Error("scene \"" + pSceneName + "\": \"roots\" is not an array, nothing built");
        return;
    }
    for (std::size_t i = 0; i < roots->size(); ++i) {
        try {
            auto tmpl = ObjectTemplate::Parse(pSceneName, (*roots)[i].dump());
            tmpl->Instantiate();
        } catch (const AssetError& e) {
            Log::Error("scene \"" + pSceneName + "\": root " + std::to_string(i) + " left out: " + e.what());
        }
    }
}

} // namespace Eng
