#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Eng {

// Which bundles each bundle needs, kept in the manifest bundle as JSON:
//   { "bundles": { "<file name>": [ "<file name of a direct dependency>", ... ], ... } }
class AssetBundleManifest : public Asset {
public:
    static constexpr const char* kAssetName = "AssetBundleManifest";

    using DependencyMap = std::map<std::string, std::vector<std::string>>;

    AssetBundleManifest(std::string pName, DependencyMap pBundles)
        : Asset(std::move(pName), AssetKind::Manifest), mBundles(std::move(pBundles)) {}

    // Raises AssetError on malformed text, an unknown dependency or a cycle.
    static std::shared_ptr<AssetBundleManifest> Parse(const std::string& pName, std::string_view pText);
    // The JSON text (sorted, so the same map gives the same bytes).
    static std::string Write(const DependencyMap& pBundles);
    // A dependency cycle as "a -> b -> a", or "" when there is none.
    static std::string FindCycle(const DependencyMap& pBundles);

    std::vector<std::string> GetAllAssetBundles() const;
    const std::vector<std::string>& GetDirectDependencies(const std::string& pBundle) const;
    // Direct and indirect dependencies, each once, deepest first.
    std::vector<std::string> GetAllDependencies(const std::string& pBundle) const;

private:
    DependencyMap mBundles;
};

} // namespace Eng
