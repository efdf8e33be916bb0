/*
 * Serves rewarded videos from a disk cache that it fills itself. Load requests a JSON list,
 * CheckCache collects the entries whose video and icon are both stored, and NextLoad downloads the
 * missing files of one entry at a time; CompleteLoad steps on and checks again until a pass has
 * visited the whole list. Success is reported as soon as one entry is ready, so showing and
 * downloading can overlap. Show plays a random entry of mCacheList through AdVideoPlayer, and the
 * outcome returns through VideoShowOver or VideoPlayFailed.
 */
#include "framework/ads/RivezRewardVideoInst.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/ads/AdVideoPlayer.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/statistics/ReporterManager.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/RandomTool.h"

namespace Lorq {

namespace {
constexpr int kIconSize = 72;

// The length test comes first, so a download shorter than the offset plus the pattern is refused
// instead of read past its end.
bool StartsWith(const std::vector<std::uint8_t>& pBytes, std::size_t pAt, std::initializer_list<std::uint8_t> pMagic) {
    if (pBytes.size() < pAt + pMagic.size()) return false;
    return std::equal(pMagic.begin(), pMagic.end(), pBytes.begin() + static_cast<std::ptrdiff_t>(pAt));
}
// An MP4 opens with a four-byte box size, so its type mark stands at offset 4.
bool LooksLikeVideo(const std::vector<std::uint8_t>& pBytes) { return StartsWith(pBytes, 4, {'f', 't', 'y', 'p'}); }
bool LooksLikeImage(const std::vector<std::uint8_t>& pBytes) {
    return StartsWith(pBytes, 0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) || StartsWith(pBytes, 0, {0xFF, 0xD8, 0xFF});
}
} // namespace

void RivezRewardVideoInst::Install() {
    AdRuntimeBase::sFallbackProvider = [] { return std::make_shared<RivezRewardVideoInst>(); };
}

// ---- names and paths ----

bool RivezRewardVideoInst::IsSafeName(const std::string& pName) {
    // Two dots in a row are refused anywhere, so an id ending in a dot fails too: "clip." becomes
    // "clip..mp4".
    if (pName.empty() || pName.size() > kMaxNameLength || pName == "." || pName.find("..") != std::string::npos) return false;
    return std::all_of(pName.begin(), pName.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; });
}

std::string RivezRewardVideoInst::GetName(const std::string& pAddress) {
    // The query goes first, as it may hold slashes of its own: "a/b/icon.png?v=2" gives
    // "icon.png". An address ending in a slash gives an empty name, which IsSafeName refuses.
    std::string path = pAddress.substr(0, pAddress.find_first_of("?#"));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Server-named files get a folder of their own, so a name can never land on a save or a setting.
std::filesystem::path RivezRewardVideoInst::CacheFolder() { return std::filesystem::path(Eng::Paths::persistentDataPath()) / kCacheFolder; }

std::string RivezRewardVideoInst::GetLocalVideoPath(const std::string& pId) { return (CacheFolder() / (pId + ".mp4")).string(); }

std::string RivezRewardVideoInst::GetLocalPath(const std::string& pAddress) { return (CacheFolder() / GetName(pAddress)).string(); }

bool RivezRewardVideoInst::HasCachedVideo(const std::string& pId) {
    std::error_code ec;
    return IsSafeName(pId + ".mp4") && std::filesystem::is_regular_file(GetLocalVideoPath(pId), ec);
}

bool RivezRewardVideoInst::HasCached(const std::string& pAddress) {
    std::error_code ec;
    return IsSafeName(GetName(pAddress)) && std::filesystem::is_regular_file(GetLocalPath(pAddress), ec);
}

bool RivezRewardVideoInst::IsUsable(const AdUrlData& pEntry, std::string* pWhy) {
    const char* why = nullptr;
    // Tested with its extension, so the length limit covers the name really used on disk. The
    // first failed test gives the reason.
    if (!IsSafeName(pEntry.id + ".mp4")) why = "its id is not a plain file name";
    else if (!IsSafeName(GetName(pEntry.icon))) why = "its icon name is not a plain file name";
    else if (!AdVideoPlayer::IsWebAddress(pEntry.url)) why = "its video address is not http or https";
    else if (!AdVideoPlayer::IsWebAddress(pEntry.icon)) why = "its icon address is not http or https";
    if (why && pWhy) *pWhy = why;
    return why == nullptr;
}

// ---- loading ----

void RivezRewardVideoInst::ReportLoad(bool pSuccess) {
    auto owner = runtime();
    if (!owner) return;
    if (pSuccess) owner->OnAdLoadSuccess(id);
    else owner->OnAdLoadFailed(id);
}

// Three states: with a cached entry it succeeds at once; with a list but nothing cached it starts
// a new pass, unless one is running that will report by itself; without a list it requests one,
// unless a request is under way.
void RivezRewardVideoInst::Load() {
    if (mHasLoadConfig) {
        if (!mCacheList.Empty()) {
            ReportLoad(true);
        } else if (!mPassRunning) {
            CheckCache(); // another pass over the list; it ends in a failure when nothing caches
        }
        return;
    }
    if (mRequestingList) return;
    const std::string& address = AdAssistData::customAdUrl;
    if (!AdVideoPlayer::IsWebAddress(address)) {
        TLogger::Error("T_AD=the fallback video list address is not http or https");
        ReportLoad(false);
        return;
    }
    mRequestingList = true;
    std::weak_ptr<AdInst> weak = weak_from_this();
    TovlinApp::Web()->Request(address)->OnComplete(WebRequestOperation::TextCallback([weak](const std::string& pText) {
        if (auto self = std::static_pointer_cast<RivezRewardVideoInst>(weak.lock())) self->OnAdConfigCallback(pText);
    }));
}

void RivezRewardVideoInst::OnAdConfigCallback(const std::string& pText) {
    mRequestingList = false;
    if (pText.empty()) {
        ReportLoad(false);
        return;
    }
    // Parsed into a local value, so that text breaking off half-way leaves no partial list in
    // mAdAllData.
    AdAllData data;
    try {
        Eng::Json::FromText(pText, data);
    } catch (const std::exception& e) {
        TLogger::Error(std::string("T_AD=the fallback video list does not parse: ") + e.what());
        data = AdAllData{};
    }
    // An empty or broken list can never load: say so, and keep no list, so that the runtime's
    // next retry asks the server again instead of waiting on nothing.
    if (data.allAds.empty()) {
        ReportLoad(false);
        return;
    }
    mAdAllData = std::move(data);
    mHasLoadConfig = true;
    loadIndex = 0;
    CheckCache();
}

void RivezRewardVideoInst::CheckCache() {
    if (!mAdAllData) return;
    // Rebuilt from the files on disk, so downloads of earlier runs count and a refused one does
    // not.
    mCacheList.Clear();
    for (const AdUrlData& entry : mAdAllData->allAds)
        if (IsUsable(entry) && HasCachedVideo(entry.id) && HasCached(entry.icon)) mCacheList.Add(entry);
    if (!mCacheList.Empty()) {
        LoadPlayer();
        // Repeated after each finished entry of a pass while something is cached; with one entry
        // of three ready, the load succeeds now and the other two download afterwards.
        ReportLoad(true);
    }
    if (mCacheList.Count() < static_cast<int>(mAdAllData->allAds.size())) {
        if (!mPassRunning) {
            mPassRunning = true;
            mPassVisited = 0;
        }
        NextLoad();
    } else {
        mPassRunning = false;
    }
}

// mPassVisited ends the pass, while loadIndex only says where it stands: starting at index 2 of 3
// entries it visits 2, 0, 1 and stops at three visits. Unusable and complete entries are passed
// without a request.
void RivezRewardVideoInst::NextLoad() {
    loadAdUrl.clear();
    loadIconUrl.clear();
    const auto& all = mAdAllData->allAds;
    const int count = static_cast<int>(all.size());
    for (; mPassVisited < count; ++mPassVisited, ++loadIndex) {
        if (loadIndex >= count || loadIndex < 0) loadIndex = 0;
        const AdUrlData& entry = all[static_cast<std::size_t>(loadIndex)];
        std::string why;
        if (!IsUsable(entry, &why)) {
            TLogger::Error("T_AD=fallback video entry " + std::to_string(loadIndex) + " skipped: " + why);
            continue;
        }
        const bool needVideo = !HasCachedVideo(entry.id);
        const bool needIcon = !HasCached(entry.icon);
        std::weak_ptr<AdInst> weak = weak_from_this();
        if (needVideo) {
            ++mTotalLoading;
            loadAdUrl = entry.url;
            // The callback reads loadId to choose the file name, which is right only while one
            // entry downloads at a time.
            loadId = entry.id;
            TovlinApp::Web()
                ->Request(entry.url)
                ->SetTimeOut(kDownloadTimeOut)
                ->SetMaxBytes(kMaxVideoBytes)
                ->OnComplete(WebRequestOperation::DataCallback([weak](const std::vector<std::uint8_t>* pBytes) {
                    if (auto self = std::static_pointer_cast<RivezRewardVideoInst>(weak.lock())) self->OnDataCallback(pBytes);
                }));
        }
        if (needIcon) {
            ++mTotalLoading;
            loadIconUrl = entry.icon;
            TovlinApp::Web()
                ->Request(entry.icon)
                ->SetTimeOut(kDownloadTimeOut)
                ->SetMaxBytes(kMaxIconBytes)
                ->OnComplete(WebRequestOperation::DataCallback([weak](const std::vector<std::uint8_t>* pBytes) {
                    if (auto self = std::static_pointer_cast<RivezRewardVideoInst>(weak.lock())) self->OnIconCallback(pBytes);
                }));
        }
        if (needVideo || needIcon) return;
    }
    // One full pass is over.
    mPassRunning = false;
    // With something cached, CheckCache has already reported success, so only an empty cache
    // counts as failure.
    if (mCacheList.Empty()) {
        TLogger::Error("T_AD=no fallback video could be downloaded");
        ReportLoad(false);
    }
}

bool RivezRewardVideoInst::Store(const std::vector<std::uint8_t>& pBytes, const std::string& pPath, bool pVideo) {
    const std::size_t cap = pVideo ? kMaxVideoBytes : kMaxIconBytes;
    const char* refused = nullptr;
    if (pBytes.size() > cap) refused = "it is larger than allowed";
    else if (pVideo ? !LooksLikeVideo(pBytes) : !LooksLikeImage(pBytes))
        refused = pVideo ? "it is not an MP4 video" : "it is not a PNG or JPEG image";
    // A refused download is not written, so CheckCache does not collect the entry.
    if (refused) {
        TLogger::Error(std::string("T_AD=download for ") + std::filesystem::path(pPath).filename().string() + " refused: " + refused);
        return false;
    }
    std::string error;
    // Written beside the target and renamed into place: a cut download never looks cached.
    if (!Eng::AtomicFile::Write(pPath, std::string(pBytes.begin(), pBytes.end()), error)) {
        TLogger::Error("T_AD=cannot store " + pPath + ": " + error);
        return false;
    }
    return true;
}

void RivezRewardVideoInst::OnDataCallback(const std::vector<std::uint8_t>* pBytes) {
    --mTotalLoading;
    // Store's result is not needed: CheckCache looks at the disk again. A failed download still
    // counts as finished, so the pass goes on.
    if (pBytes && !pBytes->empty()) Store(*pBytes, GetLocalVideoPath(loadId), true);
    else TLogger::Error("加载AdURL失败 " + loadAdUrl);
    DownloadFinished();
}

void RivezRewardVideoInst::OnIconCallback(const std::vector<std::uint8_t>* pBytes) {
    --mTotalLoading;
    if (pBytes && !pBytes->empty()) Store(*pBytes, GetLocalPath(loadIconUrl), false);
    else TLogger::Error("加载IconURL失败 " + loadIconUrl);
    DownloadFinished();
}

void RivezRewardVideoInst::DownloadFinished() {
    if (mTotalLoading <= 0) {
        mTotalLoading = 0;
        CompleteLoad();
    }
}

void RivezRewardVideoInst::CompleteLoad() {
    // Both move before CheckCache; otherwise NextLoad would request an entry that keeps failing
    // again and again.
    ++loadIndex;
    ++mPassVisited;
    CheckCache();
}

// ---- showing ----

void RivezRewardVideoInst::LoadPlayer() {
    // A failed attempt leaves mAdPlayer null, so a later CheckCache or Show tries once more.
    if (mAdPlayer) return;
    if (!Eng::ComponentRegistry::Contains("RawImage")) UIComponentTypes::Register();
    if (!Eng::ComponentRegistry::Contains("AdVideoPlayer")) Eng::ComponentRegistry::Register<AdVideoPlayer>("AdVideoPlayer");
    std::string error;
    auto text = Eng::Resources::LoadText("VideoCanvas", &error);
    if (!text) {
        TLogger::Error("T_AD=no VideoCanvas template: " + error);
        return;
    }
    try {
        auto tmpl = Eng::ObjectTemplate::Parse("VideoCanvas", text->text());
        mPlayerGo = tmpl->Instantiate();
    } catch (const std::exception& e) {
        TLogger::Error(std::string("T_AD=VideoCanvas: ") + e.what());
        return;
    }
    if (!mPlayerGo) return;
    mPlayerGo->name = "VideoCanvas";
    Eng::DontDestroyOnLoad(mPlayerGo.get());
    mAdPlayer = mPlayerGo->GetComponent<AdVideoPlayer>();
    if (!mAdPlayer) TLogger::Error("T_AD=VideoCanvas has no AdVideoPlayer");
    mPlayerGo->SetActive(false);
}

void RivezRewardVideoInst::Show() {
    LoadPlayer();
    TovlinApp::Reporter()->Send("vrnq_ads_show");
    RandomPlay();
}

void RivezRewardVideoInst::RandomPlay() {
    // Reported at once, as no player callback would follow to end the show.
    if (mCacheList.Empty() || !mAdPlayer) {
        if (auto owner = runtime()) owner->OnAdFailedToPlay();
        return;
    }
    // A copy, because a failure reported during PlayWithUrl would remove the entry from
    // mCacheList.
    const AdUrlData entry = mCacheList[RandomTool::Range(0, mCacheList.Count())];
    const std::string iconName = GetName(entry.icon);
    std::shared_ptr<Eng::Sprite> icon;
    if (!mIconDic.TryGetValue(iconName, icon)) {
        std::ifstream in(GetLocalPath(entry.icon), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        Eng::Texture2D decoded(1, 1);
        // An icon that cannot be decoded stays null and is not remembered; the video is still
        // played.
        if (decoded.LoadImage(bytes)) {
            auto texture = std::make_shared<Eng::Texture2D>(kIconSize, kIconSize);
            // Samples pixel centres: x = 0 reads at 0.5/72 ≈ 0.007 and x = 71 at 71.5/72 ≈ 0.993,
            // which stretches an icon of another size to the square.
            for (int y = 0; y < kIconSize; ++y)
                for (int x = 0; x < kIconSize; ++x)
                    texture->SetPixel(x, y, decoded.GetPixelBilinear((x + 0.5f) / kIconSize, (y + 0.5f) / kIconSize));
            texture->Apply();
            icon = Eng::Sprite::Create(texture, Eng::Rect(0, 0, kIconSize, kIconSize), {0.5f, 0.5f});
            mIconDic.Set(iconName, icon);
        }
    }
    std::weak_ptr<AdInst> weak = weak_from_this();
    // Set before playback starts, so that an early error finds the handler of this show, not the
    // last one's.
    mAdPlayer->onPlayFailed = [weak, id = entry.id](const std::string&) {
        if (auto self = std::static_pointer_cast<RivezRewardVideoInst>(weak.lock())) self->VideoPlayFailed(id);
    };
    mAdPlayer->PlayWithUrl(GetLocalVideoPath(entry.id), icon, entry.target, [weak] {
        if (auto self = std::static_pointer_cast<RivezRewardVideoInst>(weak.lock())) self->VideoShowOver();
    });
}

// A cached video that does not play earns nothing and is dropped, so the next show picks another.
void RivezRewardVideoInst::VideoPlayFailed(const std::string& pId) {
    // Runs backwards because RemoveAt shifts the later items down. All entries with the id go,
    // since they share one file.
    for (int i = mCacheList.Count() - 1; i >= 0; --i)
        if (mCacheList[i].id == pId) mCacheList.RemoveAt(i);
    std::error_code ec;
    // With the file gone, HasCachedVideo fails and a later pass can download the video again.
    std::filesystem::remove(GetLocalVideoPath(pId), ec);
    TLogger::Error("T_AD=the fallback video " + pId + " does not play; it is removed from the cache");
    if (auto owner = runtime()) owner->OnAdFailedToPlay();
}

void RivezRewardVideoInst::VideoShowOver() {
    // The result is stored on the instance before FinishShow, which is given none as an argument.
    mShowResult = AdAssistData::standard | AdShowResult::ReceivedReward;
    TovlinApp::Reporter()->Send("vrnq_ads_receive_reward");
    if (auto owner = runtime()) owner->FinishShow();
}

} // namespace Lorq
