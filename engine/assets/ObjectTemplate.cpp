/*
 * Turns template JSON into a tree of Nodes, and that tree into live scene objects as often as
 * asked. Parsing checks the structure and looks up component factories, while a component's own
 * fields stay as JSON until its factory runs in Build. Errors while parsing leave as AssetError
 * with a path to the bad member; Instantiate instead logs what Build throws and returns null.
 * Build recurses in the same shape as ReadNode and keeps each object inactive until its components
 * and children are in place.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"

namespace Eng {

namespace {

using JsonDoc = OrderedJson;

// pWhere is a path grown by the callers, such as root.children[0].scale. Being noreturn, it lets
// them go on without an else after a failed check.
[[noreturn]] void Fail(const std::string& pTemplate, const std::string& pWhere, const std::string& pWhat) {
    throw AssetError("object template \"" + pTemplate + "\": " + pWhere + ": " + pWhat);
}

// A missing third number reads as 0, so [1, 2] gives (1, 2, 0). That suits position and rotation;
// ReadNode corrects it for scale.
Vector3 ReadVector(const std::string& pTemplate, const std::string& pWhere, const JsonDoc& pValue) {
    if (!pValue.is_array() || pValue.size() < 2 || pValue.size() > 3) Fail(pTemplate, pWhere, "expected an array of 2 or 3 numbers");
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < pValue.size(); ++i) {
        if (!pValue[i].is_number()) Fail(pTemplate, pWhere, "expected an array of 2 or 3 numbers");
        try {
            Eng::Json::CheckFits<float>(pValue[i]); // 1e39 into a float is undefined behaviour
        } catch (const JsonError& e) {
            // Rethrown through Fail so that the message carries the template and path, which the
            // JSON error does not know.
            Fail(pTemplate, pWhere, e.what());
        }
        v[i] = pValue[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

Vector2 ReadVector2(const std::string& pTemplate, const std::string& pWhere, const JsonDoc& pValue) {
    if (!pValue.is_array() || pValue.size() != 2 || !pValue[0].is_number() || !pValue[1].is_number())
        Fail(pTemplate, pWhere, "expected an array of 2 numbers");
    try {
        Eng::Json::CheckFits<float>(pValue[0]);
        Eng::Json::CheckFits<float>(pValue[1]);
    } catch (const JsonError& e) {
        Fail(pTemplate, pWhere, e.what());
    }
    return {pValue[0].get<float>(), pValue[1].get<float>()};
}

void ReadRect(const std::string& pTemplate, const std::string& pWhere, const JsonDoc& pValue, ObjectTemplate::Node& pNode) {
    if (!pValue.is_object()) Fail(pTemplate, pWhere, "expected an object");
    auto& r = pNode.rect;
    // Set even for an empty "rect": {}, which is enough to make Build give the object a
    // RectTransform.
    r.present = true;
    for (const auto& [key, value] : pValue.items()) {
        const std::string where = pWhere + "." + key;
        if (key == "anchorMin") r.anchorMin = ReadVector2(pTemplate, where, value);
        else if (key == "anchorMax") r.anchorMax = ReadVector2(pTemplate, where, value);
        else if (key == "pivot") r.pivot = ReadVector2(pTemplate, where, value);
        else if (key == "sizeDelta") r.sizeDelta = ReadVector2(pTemplate, where, value);
        else if (key == "anchoredPosition") {
            r.anchoredPosition = ReadVector2(pTemplate, where, value);
            // Build needs to tell a given [0, 0] from an absent member, because the absent one
            // falls back to the node's position.
            r.hasAnchoredPosition = true;
        } else {
            // Stricter than ReadNode, which passes over members it does not know: a misspelt rect
            // field fails the load.
            Fail(pTemplate, where, "unknown field (known: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition)");
        }
    }
}

// One per thread, so a build on one thread does not alter the text another thread reads through
// BuildContext.
thread_local std::string tBuildContext;

// Reads one object and, through "children", everything below it. pPath and pDepth grow with each
// level; pResolve is handed down unchanged.
ObjectTemplate::Node ReadNode(const std::string& pTemplate, const std::string& pPath, const JsonDoc& pJson, bool pResolve, int pDepth) {
    // The root is depth 0, so 65 levels pass and the next one fails.
    if (pDepth > 64) Fail(pTemplate, pPath, "objects nested too deeply");
    if (!pJson.is_object()) Fail(pTemplate, pPath, "expected an object");
    ObjectTemplate::Node node;
    // Stands for a root without "name"; for an unnamed child the caller replaces it with
    // "GameObject".
    node.name = pTemplate;
    for (const auto& [key, value] : pJson.items()) {
        const std::string where = pPath + "." + key;
        if (key == "name") {
            if (!value.is_string()) Fail(pTemplate, where, "expected a string");
            node.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) Fail(pTemplate, where, "expected a string");
            node.tag = value.get<std::string>();
        } else if (key == "layer") {
            if (!value.is_number_integer()) Fail(pTemplate, where, "expected an integer");
            try {
                Eng::Json::CheckFits<int>(value);
            } catch (const JsonError& e) {
                Fail(pTemplate, where, e.what());
            }
            node.layer = value.get<int>();
        } else if (key == "active") {
            if (!value.is_boolean()) Fail(pTemplate, where, "expected true or false");
            node.active = value.get<bool>();
        } else if (key == "position") {
            node.position = ReadVector(pTemplate, where, value);
        } else if (key == "rotation") {
            node.rotation = ReadVector(pTemplate, where, value);
        } else if (key == "scale") {
            node.scale = ReadVector(pTemplate, where, value);
            // ReadVector left z at 0, which would flatten the object; [2, 2] has to mean (2, 2,
            // 1).
            if (value.size() == 2) node.scale.z = 1;
        } else if (key == "rect") {
            ReadRect(pTemplate, where, value, node);
        } else if (key == "components") {
            if (!value.is_array()) Fail(pTemplate, where, "expected an array");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const JsonDoc& c = value[i];
                const std::string cWhere = where + "[" + std::to_string(i) + "]";
                if (!c.is_object()) Fail(pTemplate, cWhere, "expected an object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
                    Fail(pTemplate, cWhere, "missing component \"type\"");
                ObjectTemplate::ComponentEntry entry;
                entry.type = type->get<std::string>();
                if (auto enabled = c.find("enabled"); enabled != c.end()) {
                    if (!enabled->is_boolean()) Fail(pTemplate, cWhere + ".enabled", "expected true or false");
                    entry.enabled = enabled->get<bool>();
                }
                if (pResolve) {
                    // Looked up once here and kept in the entry, so instances need no further
                    // lookup. Without pResolve the factory stays empty, and such a tree can be
                    // inspected, but Build refuses its components.
                    entry.factory = ComponentRegistry::Find(entry.type);
                    if (!entry.factory) Fail(pTemplate, cWhere, "unknown component type \"" + entry.type + "\"");
                }
                // The whole object is copied, "type" and "enabled" included, since the factory
                // reads its fields from it at each instantiation.
                entry.data = c;
                node.components.push_back(std::move(entry));
            }
        } else if (key == "children") {
            if (!value.is_array()) Fail(pTemplate, where, "expected an array");
            for (std::size_t i = 0; i < value.size(); ++i) {
                ObjectTemplate::Node child = ReadNode(pTemplate, where + "[" + std::to_string(i) + "]", value[i], pResolve, pDepth + 1);
                if (!value[i].contains("name")) child.name = "GameObject";
                node.children.push_back(std::move(child));
            }
        } else if (key == "dependencies") {
            // Only the place is checked here; ReadDependencies checks the content.
            if (pDepth != 0) Fail(pTemplate, where, "only the root object names dependencies");
        }
        // Other members are ignored, so templates can carry notes for tools.
    }
    return node;
}

// Depth-capped, so copying a component's data and the node walk below stay within the stack.
JsonDoc ParseJson(const std::string& pName, std::string_view pText) {
    try {
        return Eng::Json::Parse(pText);
    } catch (const JsonError& e) {
        throw AssetError("object template \"" + pName + "\": " + e.what());
    }
}

} // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const std::string& pName, std::string_view pText, bool pResolveTypes) {
    return FromJson(pName, ParseJson(pName, pText), pResolveTypes);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const std::string& pName, const OrderedJson& pDoc, bool pResolveTypes) {
    Node root = ReadNode(pName, "root", pDoc, pResolveTypes, 0);
    return std::make_shared<ObjectTemplate>(pName, std::move(root));
}

// Reads the list without building nodes or looking up component types, so it works where no
// components are registered. A root that is not an object, or has no "dependencies", gives an
// empty list.
std::vector<std::string> ObjectTemplate::ReadDependencies(const std::string& pName, std::string_view pText) {
    JsonDoc doc = ParseJson(pName, pText);
    std::vector<std::string> out;
    if (!doc.is_object()) return out;
    auto deps = doc.find("dependencies");
    if (deps == doc.end()) return out;
    if (!deps->is_array()) Fail(pName, "root.dependencies", "expected an array of \"SubType/module\" strings");
    for (const JsonDoc& d : *deps) {
        if (!d.is_string() || d.get<std::string>().find('/') == std::string::npos)
            Fail(pName, "root.dependencies", "expected an array of \"SubType/module\" strings");
        out.push_back(d.get<std::string>());
    }
    return out;
}

std::shared_ptr<GameObject> ObjectTemplate::Instantiate(Transform* pParent) const {
    if (destroyed()) {
        Log::Error("object template \"" + name + "\" was unloaded and cannot be instantiated");
        return nullptr;
    }
    // Nothing derived from std::exception gets past this point; callers learn of a failure from
    // the null result and the log.
    try {
        return Build(mRoot, pParent);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

const std::string& ObjectTemplate::BuildContext() { return tBuildContext; }

// Makes one object with its components, then its children under it. On failure each level destroys
// its own object and rethrows, so the unwinding clears the tree up to the root.
std::shared_ptr<GameObject> ObjectTemplate::Build(const Node& pNode, Transform* pParent) const {
    // A RectTransform parent is enough, so the choice spreads down from the first UI object to all
    // its descendants.
    const bool ui = pNode.rect.present || dynamic_cast<RectTransform*>(pParent) != nullptr;
    auto go = ui ? GameObject::CreateWith(pNode.name, std::make_shared<RectTransform>(), pParent) : GameObject::Create(pNode.name, pParent);
    go->SetActive(false); // components wake once the whole tree is built
    try {
        go->tag = pNode.tag;
        go->layer = pNode.layer;
        Transform* t = go->transform();
        t->SetLocalPosition(pNode.position);
        t->SetLocalEulerAngles(pNode.rotation);
        t->SetLocalScale(pNode.scale);
        // A UI object without its own "rect" is still given the RectSettings defaults: centred
        // anchors and pivot, and a size of 100 x 100.
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            const auto& r = pNode.rect;
            rt->SetAnchorMin(r.anchorMin);
            rt->SetAnchorMax(r.anchorMax);
            rt->SetPivot(r.pivot);
            rt->SetSizeDelta(r.sizeDelta);
            // With "position": [10, 20, 0] and no "anchoredPosition", the object is anchored at
            // (10, 20).
            if (r.hasAnchoredPosition) rt->SetAnchoredPosition(r.anchoredPosition);
            else rt->SetAnchoredPosition({pNode.position.x, pNode.position.y});
        }
        for (const ComponentEntry& entry : pNode.components) {
            std::shared_ptr<Component> component;
            try {
                if (!entry.factory) throw std::runtime_error("unknown component type");
                // Set just around the factory call and cleared on both ways out, so that a later
                // log line does not name an object that is already done.
                tBuildContext = "object template \"" + name + "\", object \"" + pNode.name + "\"";
                component = entry.factory(entry.data);
                tBuildContext.clear();
            } catch (const std::exception& e) {
                tBuildContext.clear();
                throw AssetError("object template \"" + name + "\": component \"" + entry.type + "\" of \"" + pNode.name +
                                 "\": " + e.what());
            }
            if (!component) throw AssetError("object template \"" + name + "\": component \"" + entry.type + "\" gave nothing");
            go->AttachComponent(component);
            // Done while the object is still inactive, so a component marked disabled is off
            // before the activation below.
            if (!entry.enabled) component->SetEnabled(false);
        }
        // Children come before this object's own activation, so the root is activated last. An
        // error from a child passes through with its message unchanged, as only factory errors are
        // wrapped.
        for (const Node& child : pNode.children) Build(child, t);
        if (pNode.active) go->SetActive(true);
    } catch (...) {
        DestroyImmediate(go.get());
        throw;
    }
    return go;
}

} // namespace Eng
