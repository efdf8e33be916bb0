/*
 * Reads, writes and walks the graph of which bundle needs which. Parse lets through only a graph
 * whose dependencies are all keys themselves and in which FindCycle finds nothing. The lookups
 * then work on that map, and GetAllDependencies orders it so that a bundle's needs come before the
 * bundle. Both walks keep their own stack, so a long chain costs heap memory, not call depth.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/json/Json.h"

namespace Eng {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& pName, std::string_view pText) {
    // Throws on each call, so the code after a check may rely on it having passed.
    auto fail = [&](const std::string& pWhy) { throw AssetError("bundle manifest \"" + pName + "\": " + pWhy); };
    nlohmann::json doc;
    try {
        doc = Json::Parse<nlohmann::json>(pText);
    } catch (const JsonError& e) {
        fail(e.what());
    }
    if (!doc.is_object()) fail("malformed JSON");
    auto bundles = doc.find("bundles");
    if (bundles == doc.end() || !bundles->is_object()) fail("no \"bundles\" object");
    DependencyMap map;
    for (const auto& [name, deps] : bundles->items()) {
        if (!deps.is_array()) fail("dependencies of " + name + " are not a list");
        // Creates the key even when the list is empty, so a bundle without dependencies still
        // counts as listed in the check below.
        auto& list = map[name];
        for (const auto& d : deps) {
            if (!d.is_string()) fail("a dependency of " + name + " is not a name");
            list.push_back(d.get<std::string>());
        }
    }
    // Runs after the whole object is read, since a bundle may be listed after the ones that need
    // it.
    for (const auto& [name, deps] : map)
        for (const auto& d : deps)
            if (!map.count(d)) fail(name + " depends on " + d + ", which the manifest does not list");
    if (std::string cycle = FindCycle(map); !cycle.empty()) fail("dependency cycle " + cycle);
    return std::make_shared<AssetBundleManifest>(pName, std::move(map));
}

std::string AssetBundleManifest::Write(const DependencyMap& pBundles) {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    for (const auto& [name, deps] : pBundles) {
        // Sorts a copy, so the caller's map keeps its order. Repeated names are written as often
        // as they occur.
        std::vector<std::string> sorted(deps.begin(), deps.end());
        std::sort(sorted.begin(), sorted.end());
        bundles[name] = sorted;
    }
    nlohmann::ordered_json doc;
    doc["bundles"] = bundles;
    return doc.dump(1, '\t') + "\n";
}

// Depth-first with an explicit stack: a manifest may chain many thousands of bundles.
std::string AssetBundleManifest::FindCycle(const DependencyMap& pBundles) {
    // A name not seen yet reads as 0, because operator[] adds it with that value.
    std::map<std::string, int> state; // 1 on the current path, 2 done
    struct Frame {
        // Points at a string inside pBundles, which does not change during the walk.
        const std::string* node;
        std::size_t next = 0; // index of the next dependency to visit
    };
    std::vector<Frame> path;
    static const std::vector<std::string> kNone;
    auto depsOf = [&](const std::string& pNode) -> const std::vector<std::string>& {
        auto it = pBundles.find(pNode);
        return it == pBundles.end() ? kNone : it->second;
    };
    for (const auto& entry : pBundles) {
        if (state[entry.first] == 2) continue;
        state[entry.first] = 1;
        path.push_back({&entry.first});
        while (!path.empty()) {
            Frame& top = path.back();
            const auto& deps = depsOf(*top.node);
            if (top.next == deps.size()) {
                state[*top.node] = 2;
                path.pop_back();
                continue;
            }
            // Advanced before the push below, which may reallocate path and leave top dangling;
            // top is not used after it.
            const std::string& d = deps[top.next++];
            int& s = state[d];
            if (s == 2) continue;
            if (s == 1) {
                std::string cycle;
                // The dependency is on the current path, so the cycle runs from its frame to the
                // end. With path x, a, b and b needing a, the result is "a -> b -> a"; x only
                // leads into the cycle and is left out.
                auto start = std::find_if(path.begin(), path.end(), [&](const Frame& f) { return *f.node == d; });
                for (auto it = start; it != path.end(); ++it) cycle += *it->node + " -> ";
                return cycle + d;
            }
            s = 1;
            path.push_back({&d});
        }
    }
    return "";
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& entry : mBundles) out.push_back(entry.first);
    return out;
}

// An unknown bundle gives a shared empty list, so the reference is valid either way; for a known
// one it lasts as long as the manifest.
const std::vector<std::string>& AssetBundleManifest::GetDirectDependencies(const std::string& pBundle) const {
    static const std::vector<std::string> kNone;
    auto it = mBundles.find(pBundle);
    return it == mBundles.end() ? kNone : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& pBundle) const {
    // Each dependency after its own dependencies (post-order), walked with an explicit stack.
    std::vector<std::string> out;
    // Starting with the bundle itself keeps it out of its own result, even if the map was built
    // without Parse and holds a cycle.
    std::set<std::string> seen{pBundle};
    struct Frame {
        const std::string* node;
        std::size_t next = 0;
    };
    std::vector<Frame> stack{{&pBundle}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto& deps = GetDirectDependencies(*top.node);
        if (top.next == deps.size()) {
            // The bottom frame is pBundle, which is not its own dependency. If a needs b and c,
            // and b needs c, the walk finishes c, then b, skips c as seen, and returns c, b.
            if (stack.size() > 1) out.push_back(*top.node);
            stack.pop_back();
            continue;
        }
        const std::string& d = deps[top.next++];
        if (seen.insert(d).second) stack.push_back({&d});
    }
    return out;
}

} // namespace Eng
