#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace Eng {

// Text or raw bytes (also scene descriptions and non-font files of the font folder).
class TextAsset : public Asset {
public:
    TextAsset(std::string pName, std::string pBytes, AssetKind pKind = AssetKind::Text)
        : Asset(std::move(pName), pKind), mBytes(std::move(pBytes)) {}

    const std::string& text() const { return mBytes; }
    const std::string& bytes() const { return mBytes; }

protected:
    void FreePayload() override { std::string().swap(mBytes); }

private:
    std::string mBytes;
};

} // namespace Eng
