#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "framework/base/ExList.h"
#include "framework/resources/AssetSubType.h"

namespace Lorq {

// What an asset request's callback receives: the bundle's asset object, read-only. The pointer is
// good for the call only; keep the assets, not the response.
class IAssestResponse {
public:
    virtual ~IAssestResponse() = default;

    // The bundle file name with its ".mn" extension.
    virtual const std::string& abName() const = 0;
    // The module name of the request being answered.
    virtual const std::string& moduleName() const = 0;
    virtual AssetSubType subAssetType() const = 0;
    // The asset loaded for the request being answered; null for bundle-only and all-assets
    // requests, and when the bundle could not be opened or lacks the asset.
    virtual std::shared_ptr<Eng::Asset> loadedAsset() const = 0;

    // The first kept asset whose own name is pName, or null.
    virtual std::shared_ptr<Eng::Asset> GetAsset(const std::string& pName) const = 0;
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& pName) const {
        return Eng::AssetAs<T>(GetAsset(pName));
    }
    // Every kept asset, in the order it was added.
    virtual const ExList<std::shared_ptr<Eng::Asset>>& GetAllLoadedAssets() = 0;
};

// An asset request's callback; always called on the main thread.
using AssetCallback = std::function<void(IAssestResponse*)>;

} // namespace Lorq
