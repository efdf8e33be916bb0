#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/AdAllData.h"
#include "framework/ads/AdInst.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"

namespace Eng {
class GameObject;
class Sprite;
} // namespace Eng

namespace Lorq {

class AdVideoPlayer;

// The framework's own rewarded video: downloads the video list at AdAssistData::customAdUrl, caches
// video and icon files in the persistent data folder's "adcache" one entry at a time, and plays a random cached
// video in its own player. Server data reaches the disk only after checks: ids and icon names are
// one plain name part, only http and https addresses are requested, a download is refused when it
// is too large or does not start like a video (MP4) or image (PNG, JPEG), and it replaces a cached
// file only once complete. A pass over the list that caches nothing ends in a load failure.
class RivezRewardVideoInst : public AdInst {
public:
    static constexpr std::size_t kMaxVideoBytes = 64u << 20;
    static constexpr std::size_t kMaxIconBytes = 2u << 20;
    static constexpr std::size_t kMaxNameLength = 96;
    static constexpr double kDownloadTimeOut = 120;

    // Makes running ad runtimes add this instance when customAdUrl is set.
    static void Install();

    void Load() override;
    void Show() override;

    void OnAdConfigCallback(const std::string& pText);
    void CheckCache();
    void NextLoad();
    void OnDataCallback(const std::vector<std::uint8_t>* pBytes);
    void OnIconCallback(const std::vector<std::uint8_t>* pBytes);
    void CompleteLoad();
    void LoadPlayer();
    void RandomPlay();
    void VideoShowOver();
    void VideoPlayFailed(const std::string& pId);

    static constexpr const char* kCacheFolder = "adcache";
    static std::filesystem::path CacheFolder();
    static std::string GetLocalVideoPath(const std::string& pId);
    static std::string GetLocalPath(const std::string& pAddress);
    static std::string GetName(const std::string& pAddress);
    static bool HasCachedVideo(const std::string& pId);
    static bool HasCached(const std::string& pAddress);
    // One plain name part: letters, digits, '-', '_', '.', no "..", at most kMaxNameLength.
    static bool IsSafeName(const std::string& pName);
    // What the list entry must pass before anything of it is requested or stored.
    static bool IsUsable(const AdUrlData& pEntry, std::string* pWhy = nullptr);

    const std::optional<AdAllData>& allData() const { return mAdAllData; }
    const ExList<AdUrlData>& cacheList() const { return mCacheList; }
    bool hasLoadConfig() const { return mHasLoadConfig; }
    int totalLoading() const { return mTotalLoading; }
    AdVideoPlayer* adPlayer() const { return mAdPlayer; }

private:
    void ReportLoad(bool pSuccess);
    // Checks and writes one download into place; false (logged) when refused.
    bool Store(const std::vector<std::uint8_t>& pBytes, const std::string& pPath, bool pVideo);
    void DownloadFinished();

    std::optional<AdAllData> mAdAllData;
    AdVideoPlayer* mAdPlayer = nullptr;
    std::shared_ptr<Eng::GameObject> mPlayerGo;
    ExList<AdUrlData> mCacheList;
    int mTotalLoading = 0;
    std::string loadAdUrl, loadId, loadIconUrl;
    int loadIndex = 0;
    ExDictionary<std::string, std::shared_ptr<Eng::Sprite>> mIconDic;
    bool mHasLoadConfig = false;
    bool mRequestingList = false;
    int mPassVisited = 0; // entries visited by the download pass under way
    bool mPassRunning = false;
};

} // namespace Lorq
