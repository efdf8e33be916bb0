#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"

namespace Eng {

class AssetBundle;

// An asynchronous asset load from an open bundle: asset (one load) or allAssets (all-assets
// load). Empty when the bundle lacks the asset or was unloaded meanwhile.
class AssetBundleRequest : public AsyncOperation {
public:
    std::shared_ptr<Asset> asset;
    std::vector<std::shared_ptr<Asset>> allAssets;

private:
    friend class AssetBundle;
    void Complete() override;

    std::shared_ptr<AssetBundle> mBundle;
    bool mAll = false;
    std::vector<int> mIndices;
    std::vector<std::shared_ptr<Asset>> mDecoded; // parallel to mIndices; null where it failed
    std::vector<std::string> mErrors;             // logged on completion (workers do not log)
};

} // namespace Eng
