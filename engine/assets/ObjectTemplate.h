#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Eng {

class GameObject;
class Transform;

// A tree of scene objects with their components, read from JSON:
//
//   { "name": "Fruit", "tag": "Fruit", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "CircleCollider2D", "enabled": true, "radius": 0.5 } ],
//     "children": [ { ... } ],
//     "dependencies": [ "UISprite/common" ] }
//
// UI objects carry "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
// "sizeDelta": [0, 0], "anchoredPosition": [0, 0] } (every member optional, RectTransform's
// defaults otherwise) and get a RectTransform; so does every object under one, with or without
// "rect". The UI components and their fields are listed in engine/assets/UIComponents.h.
//
// Every member is optional. "dependencies" (root only) names bundles the template needs, for the
// bundle-building tool; the loader ignores it. Component types are looked up in ComponentRegistry
// when the template is parsed, so an unknown type fails the load; the fields are read when an
// instance is made.
class ObjectTemplate : public Asset {
public:
    struct ComponentEntry {
        std::string type;
        bool enabled = true;
        ComponentRegistry::Factory factory; // empty when parsed without the registry
        nlohmann::ordered_json data;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position;
        Vector3 rotation; // Euler angles in degrees
        Vector3 scale = Vector3::one();
        struct RectSettings {
            bool present = false;
            Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{100, 100};
            bool hasAnchoredPosition = false;
            Vector2 anchoredPosition;
        } rect;
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
    };

    ObjectTemplate(std::string pName, Node pRoot) : Asset(std::move(pName), AssetKind::Template), mRoot(std::move(pRoot)) {}

    // Parses template JSON. With pResolveTypes, every component type must be registered.
    // Raises AssetError naming the template and the offending part.
    static std::shared_ptr<ObjectTemplate> Parse(const std::string& pName, std::string_view pText, bool pResolveTypes = true);
    // As Parse, from a document already parsed (and depth-capped) by the caller.
    static std::shared_ptr<ObjectTemplate> FromJson(const std::string& pName, const nlohmann::ordered_json& pDoc,
                                                    bool pResolveTypes = true);
    // The bundle references of the root's "dependencies" ("SubType/module"); AssetError when malformed.
    static std::vector<std::string> ReadDependencies(const std::string& pName, std::string_view pText);

    const Node& root() const { return mRoot; }

    // A new object tree under pParent (or a root object of the active scene). A component whose
    // factory fails leaves nothing behind: the error is logged naming the template, and the
    // result is null.
    std::shared_ptr<GameObject> Instantiate(Transform* pParent = nullptr) const;

    // While a component factory runs: "object template \"T\", object \"N\"", for its error lines
    // (a missing sprite names where it was asked for). Empty outside a factory.
    static const std::string& BuildContext();

private:
    std::shared_ptr<GameObject> Build(const Node& pNode, Transform* pParent) const;

    Node mRoot;
};

} // namespace Eng
