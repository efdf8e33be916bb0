#pragma once
// Bundles for resource tests: written into the host's built-in bundle folder under the names the
// catalogue gives them, with a manifest.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "framework/core/GameConst.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"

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
    index.WriteFile(Lorq::GamePath::GetInterPath(
        Lorq::LoadHelper::AbNameWithExtention(Lorq::LoadHelper::PathToAbName(Lorq::GameConst::kAbIndex))));
}

// A mono 16-bit WAV tone of pSeconds.
inline std::string Wav(float pSeconds, int pRate = 8000) {
    const auto samples = static_cast<std::uint32_t>(pSeconds * static_cast<float>(pRate));
    std::string out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<char>(v & 0xFF)); out.push_back(static_cast<char>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(t[i]); };  // no string inserts: GCC 12 -O2 warns falsely
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16); u16(1); u16(1); u32(static_cast<std::uint32_t>(pRate)); u32(static_cast<std::uint32_t>(pRate) * 2); u16(2); u16(16);
    tag("data");
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(6000 * std::sin(i * 0.07))));
    return out;
}

} // namespace LorqTest
