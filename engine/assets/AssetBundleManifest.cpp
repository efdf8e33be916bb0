#include "engine/assets/AssetBundleManifest.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace Eng {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& pName, std::string_view pText) {
    auto doc = nlohmann::json::parse(pText, nullptr, false);
    auto fail = [&](const std::string& pWhy) { throw AssetError("bundle manifest \"" + pName + "\": " + pWhy); };
    if (doc.is_discarded() || !doc.is_object()) fail("malformed JSON");
    auto bundles = doc.find("bundles");
    if (bundles == doc.end() || !bundles->is_object()) fail("no \"bundles\" object");
    DependencyMap map;
    for (const auto& [name, deps] : bundles->items()) {
        if (!deps.is_array()) fail("dependencies of " + name + " are not a list");
        auto& list = map[name];
        for (const auto& d : deps) {
            if (!d.is_string()) fail("a dependency of " + name + " is not a name");
            list.push_back(d.get<std::string>());
        }
    }
    for (const auto& [name, deps] : map)
        for (const auto& d : deps)
            if (!map.count(d)) fail(name + " depends on " + d + ", which the manifest does not list");
    if (std::string cycle = FindCycle(map); !cycle.empty()) fail("dependency cycle " + cycle);
    return std::make_shared<AssetBundleManifest>(pName, std::move(map));
}

std::string AssetBundleManifest::Write(const DependencyMap& pBundles) {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    for (const auto& [name, deps] : pBundles) {
        std::vector<std::string> sorted(deps.begin(), deps.end());
        std::sort(sorted.begin(), sorted.end());
        bundles[name] = sorted;
    }
    nlohmann::ordered_json doc;
    doc["bundles"] = bundles;
    return doc.dump(1, '\t') + "\n";
}

std::string AssetBundleManifest::FindCycle(const DependencyMap& pBundles) {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& pNode) {
        int& s = state[pNode];
        if (s == 2) return false;
        if (s == 1) {
            auto start = std::find(path.begin(), path.end(), pNode);
            for (auto it = start; it != path.end(); ++it) cycle += *it + " -> ";
            cycle += pNode;
            return true;
        }
        s = 1;
        path.push_back(pNode);
        if (auto it = pBundles.find(pNode); it != pBundles.end())
            for (const auto& d : it->second)
                if (visit(d)) return true;
        path.pop_back();
        state[pNode] = 2;
        return false;
    };
    for (const auto& entry : pBundles)
        if (visit(entry.first)) return cycle;
    return "";
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& entry : mBundles) out.push_back(entry.first);
    return out;
}

const std::vector<std::string>& AssetBundleManifest::GetDirectDependencies(const std::string& pBundle) const {
    static const std::vector<std::string> kNone;
    auto it = mBundles.find(pBundle);
    return it == mBundles.end() ? kNone : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& pBundle) const {
    std::vector<std::string> out;
    std::set<std::string> seen{pBundle};
    // Parse refused cycles, so the walk ends; the seen set also guards a hand-made map.
    std::function<void(const std::string&)> walk = [&](const std::string& pNode) {
        for (const auto& d : GetDirectDependencies(pNode)) {
            if (!seen.insert(d).second) continue;
            walk(d);
            out.push_back(d);
        }
    };
    walk(pBundle);
    return out;
}

} // namespace Eng
