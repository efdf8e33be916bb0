#pragma once
// Bundles for resource tests: written into the host's built-in bundle folder under the names the
// catalogue gives them, with a manifest.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "framework/base/GameConst.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "support/TestWav.h"

namespace LorqTest {

inline void WriteBundle(Lorq::AssetSubType pType, const std::string& pModule, const Eng::BundleWriter& pWriter) {
    std::filesystem::create_directories(Lorq::GamePath::interAssetsPath());
    pWriter.WriteFile(Lorq::GamePath::GetInterPath(Lorq::LoadHelper::GetAbFullName(pType, pModule)));
}

// The manifest bundle ("index"), with no dependencies.
inline void WriteManifest() {
    Eng::BundleWriter index(Lorq::GameConst::kBundleOffset);
    index.Add(Eng::AssetBundleManifest::kAssetName, Eng::AssetKind::Manifest, Eng::AssetBundleManifest::Write({}));
    std::filesystem::create_directories(Lorq::GamePath::interAssetsPath());
    index.WriteFile(
        Lorq::GamePath::GetInterPath(Lorq::LoadHelper::AbNameWithExtention(Lorq::LoadHelper::PathToAbName(Lorq::GameConst::kAbIndex))));
}

} // namespace LorqTest
