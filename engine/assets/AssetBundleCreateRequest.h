#pragma once
#include <memory>
#include <string>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/BundleFormat.h"

namespace Eng {

class AssetBundle;

// An asynchronous bundle open; assetBundle is null when the file could not be opened.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle;

private:
    friend class AssetBundle;
    void Complete() override;

    std::string mPath;
    std::uint64_t mOffset = 0;
    BundleFormat::Table mTable;
    std::string mError;
};

} // namespace Eng
