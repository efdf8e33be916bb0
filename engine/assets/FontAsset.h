#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace Eng {

// A TrueType or OpenType font file, kept as bytes for the text rasteriser.
class FontAsset : public Asset {
public:
    FontAsset(std::string pName, std::string pBytes) : Asset(std::move(pName), AssetKind::Font), mBytes(std::move(pBytes)) {}

    const std::string& bytes() const { return mBytes; }

protected:
    void FreePayload() override { std::string().swap(mBytes); }

private:
    std::string mBytes;
};

} // namespace Eng
