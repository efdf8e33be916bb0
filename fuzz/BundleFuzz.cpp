// A bundle file as it lies on disk (43-byte header first): the table reader, then every asset
// decoded, scenes registered and loaded, then closed. Also the manifest text on its own.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetError.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string path = (LorqFuzz::Root() / "streaming" / "res" / "input.mn").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
    if (auto bundle = Eng::AssetBundle::LoadFromFile(path, 0, 43)) {
        bundle->LoadAllAssets();
        for (const std::string& scene : bundle->SceneNames())
            if (Eng::Scene* s = Eng::SceneManager::LoadScene(scene, Eng::LoadSceneMode::Additive)) (void)s;
        bundle->Unload(true);
        Eng::SceneManager::LoadScene("Launch", Eng::LoadSceneMode::Single); // drops what the scenes built
    }
    try {
        auto manifest = Eng::AssetBundleManifest::Parse("index", std::string_view(reinterpret_cast<const char*>(pData), pSize));
        for (const std::string& name : manifest->GetAllAssetBundles()) manifest->GetAllDependencies(name);
    } catch (const Eng::AssetError&) {}
    return 0;
}
