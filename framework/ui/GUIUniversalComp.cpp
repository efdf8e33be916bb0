/*
 * Turns the named-control table of a window template into live scene objects, in two stages.
 * FromJson checks the table and stores paths only, since the objects need not exist yet. Resolve
 * later walks those paths from the component's own object and reports the ones that lead nowhere.
 * Fields ties both reading and cloning to the component system, with a clone hook that drops
 * object handles but leaves the paths for the clone to resolve.
 */
#include "framework/ui/GUIUniversalComp.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace Lorq {

namespace {
using Json = nlohmann::ordered_json;

std::string PathAt(const Json& pValue, const std::string& pWhere) {
    if (!pValue.is_string()) throw std::runtime_error(pWhere + ": expected the path of an object below the root");
    return pValue.get<std::string>();
}

Eng::GameObject* FindBelow(Eng::Transform* pRoot, const std::string& pPath) {
    // Both "" and "." stand for the root itself; other paths go to Find.
    if (pPath.empty() || pPath == ".") return pRoot->gameObject();
    Eng::Transform* t = pRoot->Find(pPath);
    return t ? t->gameObject() : nullptr;
}
} // namespace

void GUIUniversalComp::FromJson(const Json& pData) {
    // Cleared first, so a template without a table ends up with an empty one and not with
    // leftovers from an earlier read.
    resources = {};
    auto res = pData.find("resources");
    if (res == pData.end()) return;
    if (!res->is_object()) throw std::runtime_error("resources: expected an object");
    auto items = res->find("componentItems");
    if (items == res->end()) return;
    if (!items->is_array()) throw std::runtime_error("resources.componentItems: expected an array");
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Json& item = (*items)[i];
        const std::string where = "resources.componentItems[" + std::to_string(i) + "]";
        if (!item.is_object()) throw std::runtime_error(where + ": expected an object");
        UIResourceComponentItem entry;
        auto key = item.find("key");
        if (key == item.end() || !key->is_string() || key->get<std::string>().empty())
            throw std::runtime_error(where + ".key: expected a non-empty string");
        entry.key = key->get<std::string>();
        // Compares with every item read so far, so the second of two equal keys is the one the
        // error names.
        for (const auto& other : resources.componentItems)
            if (other.key == entry.key) throw std::runtime_error(where + ".key: \"" + entry.key + "\" is named twice");
        if (auto type = item.find("typeName"); type != item.end() && type->is_string()) entry.typeName = type->get<std::string>();
        // A JSON null counts as absent, but an empty string is a real path and selects the root.
        if (auto value = item.find("value"); value != item.end() && !value->is_null()) {
            entry.valuePath = PathAt(*value, where + ".value");
            entry.hasValue = true;
        }
        if (auto values = item.find("values"); values != item.end() && !values->is_null()) {
            if (!values->is_array()) throw std::runtime_error(where + ".values: expected an array of paths");
            // Set even for an empty array, so "values": [] differs from no list at all.
            entry.hasValues = true;
            for (std::size_t j = 0; j < values->size(); ++j)
                entry.valuePaths.push_back(PathAt((*values)[j], where + ".values[" + std::to_string(j) + "]"));
        }
        resources.componentItems.push_back(std::move(entry));
    }
}

std::vector<std::string> GUIUniversalComp::Resolve() {
    std::vector<std::string> missing;
    // Without an object the call returns before mResolved is set, so it can be repeated later.
    // After a full pass further calls return an empty list, even if the first one reported missing
    // paths.
    if (mResolved || !gameObject()) return missing;
    mResolved = true;
    Eng::Transform* root = gameObject()->transform();
    for (auto& item : resources.componentItems) {
        if (item.hasValue) {
            Eng::GameObject* go = FindBelow(root, item.valuePath);
            if (go) item.value = go->shared();
            else missing.push_back(item.key + " -> \"" + item.valuePath + "\"");
        }
        item.values.clear();
        for (std::size_t j = 0; j < item.valuePaths.size(); ++j) {
            Eng::GameObject* go = FindBelow(root, item.valuePaths[j]);
            if (!go) missing.push_back(item.key + "[" + std::to_string(j) + "] -> \"" + item.valuePaths[j] + "\"");
            // A missing object still takes a slot, which keeps values[j] in line with
            // valuePaths[j]. If the second of three paths fails, the result has three handles with
            // an empty one at index 1.
            item.values.push_back(go ? Eng::Handle<Eng::GameObject>(go->shared()) : Eng::Handle<Eng::GameObject>());
        }
    }
    return missing;
}

namespace {
void ReadResources(Eng::Component& pObject, const Json& pTemplate) { static_cast<GUIUniversalComp&>(pObject).FromJson(pTemplate); }

// The objects the original resolved are its own: the clone resolves the paths below itself.
void ForgetResolved(Eng::Component& pClone) {
    // Keys, paths and the has-flags stay, because Resolve needs them.
    for (auto& item : static_cast<GUIUniversalComp&>(pClone).resources.componentItems) {
        item.value.Reset();
        item.values.clear();
    }
}
} // namespace

const Eng::ComponentFields& GUIUniversalComp::Fields() {
    // Built once, on the first call, and shared by all instances.
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<GUIUniversalComp>(
        "GUIUniversalComp", nullptr,
        {
            Eng::FieldInfo::Custom("resources", &GUIUniversalComp::resources),
        },
        ReadResources, ForgetResolved);
    return sFields;
}

} // namespace Lorq
