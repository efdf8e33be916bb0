// Bundled scene text: BundleScenes::Build parses it and instantiates its roots.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/assets/BundleScenes.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    // The length is passed explicitly, so zero bytes in the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(pData), pSize);
    // The builder refers to the local text, so the scene may be loaded only before this call
    // returns; each input registers the name anew first.
    Eng::SceneManager::RegisterScene("fuzzed", [&text](Eng::Scene&) { Eng::BundleScenes::Build("fuzzed", text); });
    Eng::SceneManager::LoadScene("fuzzed", Eng::LoadSceneMode::Additive);
    Eng::SceneManager::LoadScene("Launch", Eng::LoadSceneMode::Single); // drops what it built
    return 0;
}
