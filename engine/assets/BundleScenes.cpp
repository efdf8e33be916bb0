#include "engine/assets/BundleScenes.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"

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
            // Throwing fails the scene load: a scene that does not read is not reported as loaded.
            if (!text) throw AssetError("scene \"" + name + "\": its bundle is closed or the scene does not read");
            Build(name, text->text());
        });
    }
}

void BundleScenes::OnClosed(const AssetBundle& pBundle) {
    for (const std::string& name : pBundle.SceneNames()) {
        auto it = Owners().find(name);
        if (it == Owners().end()) continue;
        auto owner = it->second.lock();
        if (owner && owner.get() != &pBundle) continue; // taken over by another open bundle
        Owners().erase(it);
        SceneManager::UnregisterScene(name);
    }
}

void BundleScenes::Build(const std::string& pSceneName, std::string_view pJson) {
    OrderedJson doc;
    try {
        doc = Json::Parse(pJson); // depth-capped: the roots below are walked recursively
    } catch (const JsonError& e) {
        throw AssetError("scene \"" + pSceneName + "\": " + e.what() + ", nothing built");
    }
    if (!doc.is_object()) throw AssetError("scene \"" + pSceneName + "\": not a JSON object, nothing built");
    auto roots = doc.find("roots");
    if (roots == doc.end()) return; // an empty scene
    if (!roots->is_array()) throw AssetError("scene \"" + pSceneName + "\": \"roots\" is not an array, nothing built");
    for (std::size_t i = 0; i < roots->size(); ++i) {
        try {
            auto tmpl = ObjectTemplate::FromJson(pSceneName, (*roots)[i]);
            tmpl->Instantiate();
        } catch (const AssetError& e) {
            Log::Error("scene \"" + pSceneName + "\": root " + std::to_string(i) + " left out: " + e.what());
        }
    }
}

} // namespace Eng
