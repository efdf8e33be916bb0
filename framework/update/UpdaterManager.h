#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/TvGameModule.h"
#include "framework/update/VersionFile.h"

namespace Lorq {

class DownloadAb;

// Bit set of update modes; the module's mode is 0 until StartUpdate.
enum class UpdaterMode : std::int32_t { None = 1, UpdateOnce = 2, UpdateLazy = 4 };

constexpr UpdaterMode operator|(UpdaterMode a, UpdaterMode b) {
    return static_cast<UpdaterMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The hot update of asset bundles: loads the server's and the local version file, compares them,
// and then downloads every listed bundle at once (UpdateOnce) or answers per bundle whether a newer
// one exists so the asset loader fetches it on first use (UpdateLazy).
class UpdaterManager : public TvGameModule {
public:
    using ProgressCallback = std::function<void(float)>;
    using MessageCallback = std::function<void(const std::string&)>;
    using CompleteCallback = std::function<void()>;

    UpdaterManager();
    ~UpdaterManager() override;

    void OnEvent(ModuleState pState) override;

    std::int32_t mode = 0;
    // Downloads are accepted only when their MD5 matches the server's entry (besides the size).
    bool checkDigest = true;

    void StartUpdate(UpdaterMode pMode, ProgressCallback pProgress, MessageCallback pMessage, CompleteCallback pComplete);
    bool HasMode(UpdaterMode pMode) const;
    // For a bundle file name with its extension: whether the server has a newer one (lazy mode only).
    bool HasUpdate(const std::string& pAbNameWithExt) const;
    const VersionFile::VersionData* FindAbData(const std::string& pAbName) const;
    std::string GetReadableProgressStr() const;

    void ShowMessage(const std::string& pMessage);
    void RefreshProgress(float pProgress);
    void AllComplete();

    // Lazy mode: fetches the bundles of pAbNames (names without extension) that have a newer copy
    // and switches them together once all have arrived; pDone(true) when they switched (or none
    // needed to), false when any failed and nothing changed.
    void DownloadGroup(const std::vector<std::string>& pAbNames, std::function<void(bool)> pDone);

    // Why the last run did not apply a new set ("" when it did or had nothing to do).
    const std::string& lastError() const { return mLastError; }
    void SetLastError(std::string pError);

    VersionFile* versionFile() const { return mVersionFileObj.get(); }
    DownloadAb* downloader() const { return mDownloadObj.get(); }

    // The settings' download address, trimmed ("" when there is none).
    static std::string DownloadUrl();

private:
    void UpdateComplete();

    ProgressCallback mProgress;
    MessageCallback mMessage;
    CompleteCallback mComplete;
    std::unique_ptr<VersionFile> mVersionFileObj;
    std::unique_ptr<DownloadAb> mDownloadObj;
    std::string mLastError;
};

} // namespace Lorq
