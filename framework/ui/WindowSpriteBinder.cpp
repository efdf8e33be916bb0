/*
 * Walks a window's template and the instance made from it side by side, filling images by name
 * from the window's load data. Component entries are paired with the object's components by
 * position, and child nodes with child transforms by index. Binding therefore has to come before
 * anything reorders the instance's children or inserts components among the templated ones.
 */
#include "framework/ui/WindowSpriteBinder.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/base/TLogger.h"
#include "framework/ui/BUController.h"
#include "framework/ui/ULoadData.h"

namespace Lorq {

namespace {

struct Context {
    BUController* window;
    ULoadData* data;
};

void Missing(const Context& pCtx, const std::string& pPath, const std::string& pField, const std::string& pName) {
    TLogger::Error("T_UI=bundle UIModule/" + pCtx.window->uiName() + ", template \"" + pCtx.window->prefabName() + "\": " +
                   pField + " \"" + pName + "\" of \"" + pPath + "\" is not in the bundle; the image goes on without it");
}

// A template node's components come first in its object's list, in template order (components
// added at run time follow them).
void BindNode(const Context& pCtx, const Eng::ObjectTemplate::Node& pNode, Eng::GameObject* pGo, const std::string& pPath) {
    const auto& components = pGo->components();
    std::size_t at = 0;
    // Transforms are passed over when pairing: in an object listing transform, image, text, entry
    // 0 takes index 1 and entry 1 takes index 2.
    for (const auto& entry : pNode.components) {
        while (at < components.size() && dynamic_cast<Eng::Transform*>(components[at].get())) ++at;
        // Running out of components ends only the pairing; the children below are still visited.
        if (at >= components.size()) break;
        Eng::Component* component = components[at++].get();
        if (auto it = entry.data.find("sprite"); it != entry.data.end() && it->is_string()) {
            const std::string name = it->get<std::string>();
            if (auto* image = dynamic_cast<Eng::Image*>(component)) {
                image->sprite = pCtx.data->GetSprite(name);
                // nativeSize counts only once a sprite was found, since the size comes from it.
                if (!image->sprite) Missing(pCtx, pPath, "sprite", name);
                else if (entry.data.value("nativeSize", false)) image->SetNativeSize();
            }
        }
        if (auto it = entry.data.find("texture"); it != entry.data.end() && it->is_string()) {
            const std::string name = it->get<std::string>();
            if (auto* raw = dynamic_cast<Eng::RawImage*>(component)) {
                raw->texture = pCtx.data->GetTexture(name);
                if (!raw->texture) Missing(pCtx, pPath, "texture", name);
            }
        }
    }
    Eng::Transform* t = pGo->transform();
    // The smaller count bounds the walk, so surplus children on either side are left alone.
    const int n = std::min(static_cast<int>(pNode.children.size()), t->childCount());
    for (int i = 0; i < n; ++i) {
        const auto& child = pNode.children[i];
        // The root's own name never enters the path: a nested image is reported as "Panel/Icon",
        // one on the root with an empty path.
        BindNode(pCtx, child, t->GetChild(i)->gameObject(), pPath.empty() ? child.name : pPath + "/" + child.name);
    }
}

} // namespace

void WindowSpriteBinder::Bind(BUController* pUiObj, ULoadData* pLoadData, const Eng::ObjectTemplate& pTemplate, Eng::GameObject* pInstance) {
    BindNode({pUiObj, pLoadData}, pTemplate.root(), pInstance, "");
}

} // namespace Lorq
