#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetKind.h"
#include "engine/core/Object.h"

namespace Eng {

// Something loaded from a bundle. Held by shared pointers: a handle stays valid after its bundle
// is closed. Unloading it (Resources-style) frees its payload and marks it destroyed, so weak
// handles read as empty and holders of a strong pointer see an empty asset, never freed memory.
class Asset : public Object {
public:
    AssetKind kind() const { return mKind; }

    // Frees the payload and marks the asset destroyed.
    void Unload();

protected:
    Asset(std::string pName, AssetKind pKind) : Object(std::move(pName)), mKind(pKind) {}
    virtual void FreePayload() {}

private:
    AssetKind mKind;
};

// The asset as a T, or null when it is none or of another type.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& pAsset) {
    return std::dynamic_pointer_cast<T>(pAsset);
}

} // namespace Eng
