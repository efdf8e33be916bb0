#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFormat.h"

namespace Eng {

class AssetBundleCreateRequest;
class AssetBundleRequest;
class MaterialAsset;

// An open bundle file. Opening reads and checks the table; assets are read, checked against
// their checksum and decoded when loaded, and kept by the bundle until it is unloaded, so loading
// one twice gives the same object. A bundle stays open until Unload, as on the phone engine; one
// file can be open once at a time.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // Null (and an error line) when the file cannot be opened or its table is corrupt.
    // pCrc is accepted for the engine's signature; the table checksum is always checked.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& pPath, std::uint32_t pCrc = 0,
                                                                   std::uint64_t pOffset = 0);
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& pPath, std::uint32_t pCrc = 0,
                                                                                     std::uint64_t pOffset = 0);

    const std::string& path() const { return mPath; }
    // The file name ("<digest>.mn").
    const std::string& name() const { return mName; }
    bool isLoaded() const { return mOpen; }

    bool Contains(const std::string& pName) const { return Find(pName) >= 0; }
    std::vector<std::string> GetAllAssetNames() const;
    // Names of the scene entries; an open bundle's scenes load by name (see BundleScenes).
    std::vector<std::string> SceneNames() const;

    // The first asset of that name, or null when the bundle has none (no error line) or it does
    // not read or decode (an error line).
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(const std::string& pName);
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(const std::string& pName) {
        return AssetAs<T>(LoadAsset(pName));
    }
    // Every asset in table order; ones that fail are logged and left out.
    [[nodiscard]] std::vector<std::shared_ptr<Asset>> LoadAllAssets();
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& pName);
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

    // Closes the bundle. With pUnloadAllLoadedObjects the assets loaded from it are unloaded too
    // (their holders see empty, destroyed assets); otherwise they live on with their holders.
    // Loads still running deliver nothing.
    void Unload(bool pUnloadAllLoadedObjects);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool pUnloadAllObjects);
    // Drops the open bundles' cached assets that nothing else holds; returns how many.
    static int UnloadUnusedAssets();

    AssetBundle(std::string pPath, BundleFormat::Table pTable);

private:
    friend class AssetBundleRequest;
    friend class AssetBundleCreateRequest;

    int Find(const std::string& pName) const;
    // Worker-safe: reads and decodes one entry; on failure null, and pError says why.
    static std::shared_ptr<Asset> ReadEntry(const std::string& pPath, std::uint64_t pDataStart, const BundleFormat::Entry& pEntry,
                                            std::string& pError);
    std::shared_ptr<Asset> ReadAndKeep(int pIndex);
    std::shared_ptr<AssetBundleRequest> StartLoad(const std::shared_ptr<AssetBundleRequest>& pOp);
    // Main thread: keeps a freshly decoded asset (or returns the one kept meanwhile).
    std::shared_ptr<Asset> Keep(int pIndex, std::shared_ptr<Asset> pAsset);
    // Gives a material the image its "mainTexture" names, loading it from this bundle; false (and
    // an error line) when the bundle has no such image.
    bool ResolveTexture(MaterialAsset& pMaterial);
    static bool Register(const std::shared_ptr<AssetBundle>& pBundle);

    std::string mPath;
    std::string mName;
    BundleFormat::Table mTable;
    std::vector<std::shared_ptr<Asset>> mLoaded; // by table index
    bool mOpen = true;
};

} // namespace Eng
