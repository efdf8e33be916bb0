/*
 * Builds one catalogue row, putting the art root before the path and splitting the extension text.
 */
#include "framework/resources/LoadConfigData.h"

#include "framework/resources/GamePath.h"

namespace Lorq {

LoadConfigData::LoadConfigData(AssetMainType pMainType, AssetSubType pSubType, BundlePackType pPackType, std::string_view pPath,
                               std::string_view pExtText)
    : mMainType(pMainType),
      mSubType(pSubType),
      mPath(pPath),
      mPackType(pPackType),
      mAssetPath(std::string(GamePath::kArtRoot) + "/" + std::string(pPath)) {
    AddExt(pExtText);
}

void LoadConfigData::AddExt(std::string_view pExtText) {
    mExt.Clear();
    std::size_t start = 0;
    for (;;) {
        // "png|jpg" adds "png" with bar at 3, then "jpg" from start 4, where no bar is left and
        // the loop ends. An empty text adds one empty piece.
        std::size_t bar = pExtText.find('|', start);
        mExt.Add(std::string(pExtText.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

} // namespace Lorq
