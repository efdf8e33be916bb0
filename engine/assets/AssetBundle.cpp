/*
 * Keeps opened bundles in one process-wide map and turns their table entries into assets on
 * demand. A synchronous load runs ReadEntry and Keep back to back; an asynchronous one runs
 * ReadEntry inside the work given to AsyncOperation::Start and leaves Keep to the request's
 * Complete. Keep is where both paths meet: it drops results for a closed bundle, prefers an asset
 * kept earlier and gives a material its texture before storing it. mLoaded runs parallel to the
 * table's entries, and a slot counts as filled only while its asset is not destroyed.
 */
#include "engine/assets/AssetBundle.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <span>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/BundleScenes.h"
#include "engine/assets/ImageAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/base/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {
// Open bundles by path; the engine keeps a bundle until it is unloaded.
std::map<std::string, std::shared_ptr<AssetBundle>>& OpenBundles() {
    // No lock guards this map, so the work lambdas stay away from it and registration waits for
    // Complete.
    static std::map<std::string, std::shared_ptr<AssetBundle>> sOpen;
    return sOpen;
}

// Spellings of one path share a key: "a/./b.mn" and "a/c/../b.mn" both give "a/b.mn". The work is
// purely textual, so a relative and an absolute path to one file are two keys.
std::string KeyOf(const std::string& pPath) { return std::filesystem::path(pPath).lexically_normal().string(); }
} // namespace

// mName is cut from mPath because pPath has been moved from by then; this relies on mPath being
// declared before mName.
AssetBundle::AssetBundle(std::string pPath, BundleFormat::Table pTable)
    : mPath(std::move(pPath)), mName(std::filesystem::path(mPath).filename().string()), mTable(std::move(pTable)) {
    mLoaded.resize(mTable.entries.size());
}

// emplace leaves an existing entry alone, so the bundle opened first stays and the newcomer is
// left to its caller to drop. Scenes are announced only for a bundle that made it into the map.
bool AssetBundle::Register(const std::shared_ptr<AssetBundle>& pBundle) {
    auto [it, added] = OpenBundles().emplace(KeyOf(pBundle->mPath), pBundle);
    if (!added) Log::Error("bundle " + pBundle->mPath + " is already open; close it before opening it again");
    if (added) BundleScenes::OnOpened(pBundle);
    return added;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& pPath, std::uint32_t, std::uint64_t pOffset) {
    try {
        // The table is read before the path is checked for being open, so a second open of the
        // same file still costs a read and then gives null.
        auto bundle = std::make_shared<AssetBundle>(pPath, BundleFormat::ReadTable(pPath, pOffset));
        return Register(bundle) ? bundle : nullptr;
    } catch (const AssetError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& pPath, std::uint32_t, std::uint64_t pOffset) {
    auto op = std::make_shared<AssetBundleCreateRequest>();
    op->mPath = pPath;
    op->mOffset = pOffset;
    // The lambda does not own the request, so the request has to outlive the work.
    AssetBundleCreateRequest* raw = op.get();
    AsyncOperation::Start(op, [raw] {
        try {
            raw->mTable = BundleFormat::ReadTable(raw->mPath, raw->mOffset);
        } catch (const AssetError& e) {
            // Workers do not log, so the text waits here for Complete; an empty mError is what
            // marks success.
            raw->mError = e.what();
        }
    });
    return op;
}

void AssetBundleCreateRequest::Complete() {
    if (!mError.empty()) {
        Log::Error(mError);
        return;
    }
    auto bundle = std::make_shared<AssetBundle>(mPath, std::move(mTable));
    // If the same path was opened while the table was being read, Register refuses and assetBundle
    // stays null.
    if (AssetBundle::Register(bundle)) assetBundle = std::move(bundle);
}

// The first match wins: with two entries of one name, the second is reached only by index, as the
// all-assets loads do.
int AssetBundle::Find(const std::string& pName) const {
    for (std::size_t i = 0; i < mTable.entries.size(); ++i)
        if (mTable.entries[i].name == pName) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : mTable.entries) names.push_back(e.name);
    return names;
}

std::vector<std::string> AssetBundle::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& e : mTable.entries)
        if (e.kind == AssetKind::Scene) names.push_back(e.name);
    return names;
}

// Works on its parameters alone, so it can run while the bundle is being used or closed. The
// checksum is compared before decoding, so damaged bytes are reported as such and do not reach a
// decoder.
std::shared_ptr<Asset> AssetBundle::ReadEntry(const std::string& pPath, std::uint64_t pDataStart, const BundleFormat::Entry& pEntry,
                                              std::string& pError) {
    try {
        std::string bytes = BundleFormat::ReadRange(pPath, pDataStart + pEntry.offset, pEntry.size);
        auto md5 = Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        // The length test comes first because memcmp reads 16 bytes from both sides.
        if (md5.size() != 16 || std::memcmp(md5.data(), pEntry.md5.data(), 16) != 0)
            throw AssetError("bundle " + pPath + ": asset \"" + pEntry.name + "\" fails its checksum");
        // Catching std::exception, not just AssetError, also turns a failed allocation or a
        // parser's own exception into an error text instead of letting it leave the worker.
        return AssetDecoder::Decode(pEntry.name, pEntry.kind, std::move(bytes));
    } catch (const std::exception& e) {
        pError = std::string(e.what()) + " (bundle " + pPath + ")";
        return nullptr;
    }
}

std::shared_ptr<Asset> AssetBundle::ReadAndKeep(int pIndex) {
    std::string error;
    auto asset = ReadEntry(mPath, mTable.dataStart, mTable.entries[pIndex], error);
    if (!asset) Log::Error(error);
    return Keep(pIndex, std::move(asset));
}

std::shared_ptr<Asset> AssetBundle::Keep(int pIndex, std::shared_ptr<Asset> pAsset) {
    if (!pAsset) return nullptr;
    // An asynchronous load can finish after Unload; its result is dropped here.
    if (!mOpen) return nullptr;
    // When two loads of one entry overlap, the first to arrive is kept and the later copy is
    // discarded, so both callers share one object.
    if (mLoaded[pIndex] && !mLoaded[pIndex]->destroyed()) return mLoaded[pIndex];
    // A material without its image is not stored, so the next load of it starts again from the
    // file.
    if (auto material = AssetAs<MaterialAsset>(pAsset); material && !ResolveTexture(*material)) return nullptr;
    mLoaded[pIndex] = std::move(pAsset);
    return mLoaded[pIndex];
}

bool AssetBundle::ResolveTexture(MaterialAsset& pMaterial) {
    if (pMaterial.textureResolved()) return true;
    const std::string& textureName = pMaterial.mainTextureName();
    const int index = Find(textureName);
    const AssetKind kind = index >= 0 ? mTable.entries[index].kind : AssetKind::Text;
    // Testing the kind before loading also bounds the recursion: LoadAsset leads back through Keep
    // to this method, and a material naming itself or another material stops here.
    if (index < 0 || (kind != AssetKind::Sprite && kind != AssetKind::Texture)) {
        Log::Error("material \"" + pMaterial.name + "\", field \"mainTexture\": \"" + textureName + "\" is no image of the bundle " +
                   mPath);
        return false;
    }
    // Going through LoadAsset uses the slots, so materials naming the same image share one texture
    // while that image stays kept.
    auto image = AssetAs<ImageAsset>(LoadAsset(textureName));
    if (!image) return false; // its error is logged
    std::shared_ptr<Texture2D> texture = image->texture();
    if (!texture) {
        Log::Error("material \"" + pMaterial.name + "\": its main texture \"" + textureName + "\" is empty (bundle " + mPath + ")");
        return false;
    }
    pMaterial.material()->mainTexture = std::move(texture);
    return true;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& pName) {
    if (!mOpen) return nullptr;
    const int index = Find(pName);
    if (index < 0) return nullptr;
    if (mLoaded[index] && !mLoaded[index]->destroyed()) return mLoaded[index];
    return ReadAndKeep(index);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<Asset>> out;
    if (!mOpen) return out;
    for (std::size_t i = 0; i < mTable.entries.size(); ++i) {
        // The reference survives ReadAndKeep, which may fill other slots but does not resize
        // mLoaded. A material listed before its image fills the image's slot early, and the loop
        // then finds it there.
        auto& slot = mLoaded[i];
        auto asset = slot && !slot->destroyed() ? slot : ReadAndKeep(static_cast<int>(i));
        if (asset) out.push_back(std::move(asset));
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& pName) {
    auto op = std::make_shared<AssetBundleRequest>();
    // Owning the bundle keeps it alive until Complete even if it is unloaded meanwhile;
    // shared_from_this needs a bundle that is already held by a shared pointer.
    op->mBundle = shared_from_this();
    const int index = mOpen ? Find(pName) : -1;
    // An unknown name or a closed bundle leaves the list empty, and the operation still starts, so
    // the caller can wait on it as usual and finds a null asset.
    if (index >= 0) op->mIndices.push_back(index);
    return StartLoad(op);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    auto op = std::make_shared<AssetBundleRequest>();
    op->mBundle = shared_from_this();
    op->mAll = true;
    if (mOpen)
        for (std::size_t i = 0; i < mTable.entries.size(); ++i) op->mIndices.push_back(static_cast<int>(i));
    return StartLoad(op);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::StartLoad(const std::shared_ptr<AssetBundleRequest>& pOp) {
    // Kept assets are not read again; the worker gets copies of what it needs, never the bundle.
    struct Work {
        std::string path;
        std::uint64_t dataStart;
        std::vector<BundleFormat::Entry> entries;
    };
    auto work = std::make_shared<Work>(Work{mPath, mTable.dataStart, {}});
    pOp->mDecoded.resize(pOp->mIndices.size());
    for (std::size_t i = 0; i < pOp->mIndices.size(); ++i) {
        const auto& slot = mLoaded[pOp->mIndices[i]];
        if (slot && !slot->destroyed()) pOp->mDecoded[i] = slot;
        // The blank entry keeps the positions equal to those of mDecoded; the worker skips it
        // because mDecoded is already set there.
        work->entries.push_back(pOp->mDecoded[i] ? BundleFormat::Entry{} : mTable.entries[pOp->mIndices[i]]);
    }
    AssetBundleRequest* raw = pOp.get();
    // The work fills mDecoded and mErrors without a lock, so Complete must not run until it has
    // ended.
    AsyncOperation::Start(pOp, [raw, work] {
        for (std::size_t i = 0; i < work->entries.size(); ++i) {
            if (raw->mDecoded[i]) continue;
            std::string error;
            raw->mDecoded[i] = ReadEntry(work->path, work->dataStart, work->entries[i], error);
            if (!error.empty()) raw->mErrors.push_back(std::move(error));
        }
    });
    return pOp;
}

void AssetBundleRequest::Complete() {
    for (const std::string& error : mErrors) Log::Error(error);
    for (std::size_t i = 0; i < mIndices.size(); ++i) {
        // An entry that failed to decode is null here, and Keep passes null through.
        auto kept = mBundle->Keep(mIndices[i], std::move(mDecoded[i]));
        if (!kept) continue;
        if (mAll) allAssets.push_back(kept);
        else if (!asset) asset = kept;
    }
    mDecoded.clear();
    // Lets go of the bundle now, since callers may hold the finished request for long.
    mBundle.reset();
}

void AssetBundle::Unload(bool pUnloadAllLoadedObjects) {
    if (!mOpen) return;
    // Cleared before anything else, so a load made during the steps below gets null instead of
    // refilling a slot.
    mOpen = false;
    if (pUnloadAllLoadedObjects)
        for (auto& asset : mLoaded)
            if (asset) asset->Unload();
    mLoaded.assign(mLoaded.size(), nullptr);
    BundleScenes::OnClosed(*this);
    auto& open = OpenBundles();
    auto it = open.find(KeyOf(mPath));
    // The comparison with this keeps a bundle that was refused registration from removing the one
    // that holds the path.
    if (it != open.end() && it->second.get() == this) open.erase(it); // may drop the last owner: nothing after this
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (const auto& entry : OpenBundles()) out.push_back(entry.second);
    return out;
}

void AssetBundle::UnloadAllAssetBundles(bool pUnloadAllObjects) {
    // Walks a copy of the list, because Unload erases from the map itself.
    for (auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(pUnloadAllObjects);
}

int AssetBundle::UnloadUnusedAssets() {
    int count = 0;
    for (auto& entry : OpenBundles())
        for (auto& asset : entry.second->mLoaded)
            if (asset && asset.use_count() == 1) {
                asset.reset();
                ++count;
            }
    return count;
}

} // namespace Eng
