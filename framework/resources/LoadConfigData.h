#pragma once
#include <string>
#include <string_view>

#include "framework/base/ExList.h"
#include "framework/resources/AssetMainType.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/BundlePackType.h"

namespace Lorq {

// One catalogue row: where a sub-type's source files lie under the art root, which extensions
// belong to it and how they are grouped into bundles. Immutable after construction.
class LoadConfigData {
public:
    LoadConfigData(AssetMainType pMainType, AssetSubType pSubType, BundlePackType pPackType, std::string_view pPath,
                   std::string_view pExtText);

    const ExList<std::string>& ext() const { return mExt; }
    AssetMainType mainType() const { return mMainType; }
    AssetSubType subType() const { return mSubType; }
    const std::string& path() const { return mPath; }
    BundlePackType packType() const { return mPackType; }
    // "Assets/Game/ArtRes/" + path.
    const std::string& assetPath() const { return mAssetPath; }

private:
    // Replaces the list with the pieces of pExtText between '|' (empty pieces kept).
    void AddExt(std::string_view pExtText);

    ExList<std::string> mExt;
    AssetMainType mMainType;
    AssetSubType mSubType;
    std::string mPath;
    BundlePackType mPackType;
    std::string mAssetPath;
};

} // namespace Lorq
