#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"

namespace Eng {

// A material file of a bundle (".mat", JSON, every member optional):
//
//     { "blendMode": "additive", "color": "#FFD080CC", "mainTexture": "glow" }
//
// blendMode is "alpha" (the default), "additive", "multiply" or "none"; color ("#RRGGBB" or
// "#RRGGBBAA", white by default) tints what is drawn; mainTexture names an image asset of the
// same bundle, which the bundle loads with the material. Other members are errors.
class MaterialAsset : public Asset {
public:
    // Raises AssetError naming the asset and the field.
    static std::shared_ptr<MaterialAsset> Parse(const std::string& pName, std::string_view pJson);

    // The material; null once unloaded. Its main texture is set when the bundle has resolved
    // mainTextureName.
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    // The image asset named by "mainTexture" (empty: none).
    const std::string& mainTextureName() const { return mTextureName; }
    bool textureResolved() const { return mTextureName.empty() || (mMaterial && mMaterial->mainTexture); }

    MaterialAsset(std::string pName, std::shared_ptr<Material> pMaterial, std::string pTextureName)
        : Asset(std::move(pName), AssetKind::Material), mMaterial(std::move(pMaterial)), mTextureName(std::move(pTextureName)) {}

protected:
    // Holders of the material keep it; the asset lets go of it.
    void FreePayload() override { mMaterial.reset(); }

private:
    std::shared_ptr<Material> mMaterial;
    std::string mTextureName;
};

} // namespace Eng
