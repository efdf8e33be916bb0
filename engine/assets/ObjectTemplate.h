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
// A UI object gives "rect" (its transform becomes a RectTransform; every member optional):
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//               "size": [100, 100], "pos": [0, 0] }
// "size" is the size delta (the size itself when both anchors are equal), "pos" the anchored
// position (the x and y of "position" when absent); "position" still gives z.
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
        ComponentRegistry::Factory factory;  // empty when parsed without the registry
        nlohmann::ordered_json data;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position;
        Vector3 rotation;  // Euler angles in degrees
        Vector3 scale = Vector3::one();
        struct Rect {
            Vector2 anchorMin{0.5f, 0.5f};
            Vector2 anchorMax{0.5f, 0.5f};
            Vector2 pivot{0.5f, 0.5f};
            Vector2 size{100, 100};
            Vector2 pos;
            bool hasPos = false;
        };
        bool hasRect = false;
        Rect rect;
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

private:
    std::shared_ptr<GameObject> Build(const Node& pNode, Transform* pParent) const;

    Node mRoot;
};

} // namespace Eng
