/*
 * Runs the registered component readers over a template tree and turns what goes wrong into fault
 * texts. Check installs resolvers that record each image name a reader asks for, then CheckNode
 * walks the tree, parents before children. After each reader, CheckNode passes the names in mAsked
 * to Unresolved and uses FieldHolding to find where a failing name stands in the data. The
 * resolvers are set globally, so two checks must not run at the same time.
 */
#include "tools/lorq-tool/TemplateCheck.h"

#include <exception>
#include <memory>
#include <mutex>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UIComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/ui/UIComponentTypes.h"
#include "game/GameComponents.h"

namespace LorqTool {

namespace {

using Json = Eng::ComponentRegistry::Json;

// Where a text value stands inside a component's data ("sprite", "clips[0].sprites[2]"), or empty.
std::string FieldHolding(const Json& pData, const std::string& pValue, const std::string& pPath = "") {
    // The search goes depth first and the first match wins, so a name used in two fields is
    // reported at the earlier one.
    if (pData.is_string()) return pData.get<std::string>() == pValue ? pPath : std::string();
    if (pData.is_object()) {
        for (const auto& [key, value] : pData.items()) {
            // The value under "type" is a kind, not an image, so equal text there must not be
            // taken for the field. The skip holds at every depth.
            if (key == "type") continue;
            std::string found = FieldHolding(value, pValue, pPath.empty() ? key : pPath + "." + key);
            if (!found.empty()) return found;
        }
    } else if (pData.is_array()) {
        for (std::size_t i = 0; i < pData.size(); ++i) {
            std::string found = FieldHolding(pData[i], pValue, pPath + "[" + std::to_string(i) + "]");
            if (!found.empty()) return found;
        }
    }
    return "";
}

} // namespace

// Registration happens once per process, however many checkers are made. A second constructor
// running at the same time waits in call_once until the readers are there.
TemplateCheck::TemplateCheck(ImagesOf pImagesOf) : mImagesOf(std::move(pImagesOf)) {
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        Lorq::UIComponentTypes::Register();            // the engine's UI kinds and the framework's
        ZK::Fruit::Vimble::GameComponents::Register(); // physics, camera, animation and the game's own
    });
}

// Faults are added to mFaults and not cleared here, so one checker can go through many files and
// hold the faults of all of them.
void TemplateCheck::Check(const std::string& pRel, const Eng::ObjectTemplate::Node& pRoot, const std::string& pWhere,
                          const std::set<std::string>* pOwnImages) {
    // Names are only gathered while the readers run: a placeholder lets every reader finish.
    auto placeholder = Eng::Sprite::Create(std::make_shared<Eng::Texture2D>(1, 1), Eng::Rect(0, 0, 1, 1), {0.5f, 0.5f});
    // The lambda holds its own reference to the placeholder, which keeps the sprite alive as long
    // as the resolver is set.
    Eng::UIComponents::SetSpriteResolver([this, placeholder](const std::string& pName) -> std::shared_ptr<Eng::Sprite> {
        mAsked.push_back(pName);
        return placeholder;
    });
    Eng::UIComponents::SetTextureResolver([this, placeholder](const std::string& pName) -> std::shared_ptr<Eng::Texture2D> {
        mAsked.push_back(pName);
        return placeholder->texture();
    });
    // The resolvers hold this object: they go before it does, also when a reader throws past us.
    struct ResetResolvers {
        // Both resolvers are set to null, not put back to what they were, so one installed before
        // Check is gone afterwards.
        ~ResetResolvers() {
            Eng::UIComponents::SetSpriteResolver(nullptr);
            Eng::UIComponents::SetTextureResolver(nullptr);
        }
    } reset;
    CheckNode(pRel, pRoot, pWhere, pRoot.name, pOwnImages);
}

// Two paths grow with the recursion: pWhere by index ("root.children[1]") and pObject by name
// ("Window/Title"), so a fault can be found by either.
void TemplateCheck::CheckNode(const std::string& pRel, const Eng::ObjectTemplate::Node& pNode, const std::string& pWhere,
                              const std::string& pObject, const std::set<std::string>* pOwnImages) {
    for (std::size_t i = 0; i < pNode.components.size(); ++i) {
        const auto& entry = pNode.components[i];
        const std::string at = "\"" + pRel + "\": object \"" + pObject + "\", component \"" + entry.type + "\" (" + pWhere +
            ".components[" + std::to_string(i) + "]): ";
        auto read = Eng::ComponentRegistry::Find(entry.type);
        if (!read) {
            mFaults.push_back(at + "unknown component type (no reader of the engine, the framework or the game has that name)");
            continue;
        }
        // The list is shared by all components. Without this, names asked for by the previous
        // reader would be blamed on this component too.
        mAsked.clear();
        try {
            read(entry.data);
        } catch (const std::exception& e) {
            // The names gathered before the throw are not checked: this component gets the
            // reader's message alone, and the walk goes on with the next one.
            mFaults.push_back(at + e.what());
            continue;
        }
        for (const std::string& name : mAsked) {
            const std::string why = Unresolved(name, pOwnImages);
            if (why.empty()) continue;
            // The field is found by searching the data for the same text. When the name does not
            // stand there word for word, the fault leaves the field out.
            const std::string field = FieldHolding(entry.data, name);
            mFaults.push_back(at + (field.empty() ? "" : "field \"" + field + "\": ") + "\"" + name + "\" " + why);
        }
    }
    for (std::size_t i = 0; i < pNode.children.size(); ++i) {
        const auto& child = pNode.children[i];
        CheckNode(pRel, child, pWhere + ".children[" + std::to_string(i) + "]", pObject + "/" + child.name, pOwnImages);
    }
}

std::string TemplateCheck::Unresolved(const std::string& pName, const std::set<std::string>* pOwnImages) const {
    // In "SubType/module:name" the slash is at 7 and the colon at 14, so the module is the 6
    // characters from 8 and the image name starts at 15.
    const std::size_t slash = pName.find('/'), colon = pName.rfind(':');
    if (colon == std::string::npos) {
        // Null and an empty set differ: null forbids plain names altogether, an empty set stands
        // for a module without images.
        if (!pOwnImages) return "names no image: outside a window template a sprite is written \"SubType/module:name\"";
        return pOwnImages->count(pName) ? "" : "is no image of this module (a sprite of another bundle is written \"SubType/module:name\")";
    }
    Lorq::AssetSubType type{};
    // The slash is tested first because the substr and the module length below depend on it.
    // "a:b/c" fails here, as its colon comes before its slash.
    if (slash == std::string::npos || colon < slash || !Lorq::TryParseAssetSubType(pName.substr(0, slash), type))
        return "names no bundle (a sprite of another bundle is written \"SubType/module:name\")";
    const std::string module = pName.substr(slash + 1, colon - slash - 1);
    const std::set<std::string>* images = mImagesOf(type, module);
    if (!images) return ""; // a bundle built elsewhere is taken on trust
    return images->count(pName.substr(colon + 1)) ? "" : "is no image of the bundle " + pName.substr(0, colon);
}

} // namespace LorqTool
