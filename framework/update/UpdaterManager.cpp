/*
 * Drives an update run from the version check to the caller's completion callback. StartUpdate
 * stores the callbacks and starts the check, whose end leads to UpdateComplete; that either hands
 * over to the batch downloader or finishes at once. The downloader reports back through
 * ShowMessage, RefreshProgress and AllComplete. The Init event must come before StartUpdate,
 * because it creates the two helpers used here.
 */
#include "framework/update/UpdaterManager.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/LanguageManager.h"
#include "framework/update/DownloadAb.h"
#include "framework/util/StringUtil.h"

namespace Lorq {

UpdaterManager::UpdaterManager() = default;
UpdaterManager::~UpdaterManager() = default;

void UpdaterManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        mVersionFileObj = std::make_unique<VersionFile>();
        mDownloadObj = std::make_unique<DownloadAb>(this);
    } else if (pState == ModuleState::Dispose) {
        mVersionFileObj.reset();
        mDownloadObj.reset();
    }
}

void UpdaterManager::StartUpdate(UpdaterMode pMode, ProgressCallback pProgress, MessageCallback pMessage, CompleteCallback pComplete) {
    mode = static_cast<std::int32_t>(pMode);
    mProgress = std::move(pProgress);
    mMessage = std::move(pMessage);
    mComplete = std::move(pComplete);
    ShowMessage(TovlinApp::Lang()->Get("正在加载配置文件"));
    RefreshProgress(0);
    mLastError.clear();
    // A second start while the lists load joins that check; after it, a fresh check runs.
    const bool joining = mVersionFileObj->isChecking();
    mVersionFileObj->Check();
    // Only the call that began the check registers a handler. A joining call has merely replaced
    // the stored callbacks, so the one handler reports to the latest caller.
    if (!joining) mVersionFileObj->OnComplete([this] { UpdateComplete(); });
}

bool UpdaterManager::HasMode(UpdaterMode pMode) const {
    const auto bits = static_cast<std::int32_t>(pMode);
    // All requested bits must be set: mode 6 contains UpdateLazy (6 & 4 is 4), mode 2 does not (2
    // & 4 is 0).
    return (mode & bits) == bits;
}

bool UpdaterManager::HasUpdate(const std::string& pAbNameWithExt) const {
    if (!HasMode(UpdaterMode::UpdateLazy) || !mVersionFileObj) return false;
    // Only the last dot counts, so "hero.v2.ext" is looked up as "hero.v2"; a name without a dot
    // is used whole.
    const std::size_t dot = pAbNameWithExt.rfind('.');
    const VersionFile::VersionData* entry = mVersionFileObj->Find(dot == std::string::npos ? pAbNameWithExt
                                                                                           : pAbNameWithExt.substr(0, dot));
    return entry && entry->needUpdate;
}

const VersionFile::VersionData* UpdaterManager::FindAbData(const std::string& pAbName) const {
    return mVersionFileObj ? mVersionFileObj->Find(pAbName) : nullptr;
}

std::string UpdaterManager::GetReadableProgressStr() const { return mDownloadObj ? mDownloadObj->GetReadableProgress() : ""; }

void UpdaterManager::ShowMessage(const std::string& pMessage) {
    if (!mMessage) return;
    // A copy: the callback may start the next run, which replaces the member.
    const auto call = mMessage;
    TLogger::Guard([&] { call(pMessage); });
}

void UpdaterManager::RefreshProgress(float pProgress) {
    if (!mProgress) return;
    const auto call = mProgress;
    TLogger::Guard([&] { call(pProgress); });
}

// A run ends here whether it switched, failed or had nothing to do, so the callback has to read
// lastError() to notice a failure.
void UpdaterManager::AllComplete() {
    if (!mComplete) return;
    const auto call = mComplete;
    TLogger::Guard([&] { call(); });
}

void UpdaterManager::UpdateComplete() {
    ShowMessage(TovlinApp::Lang()->Get("加载配置文件完成"));
    // Completes the progress of the check; a batch with bundles sets it back to 0.
    RefreshProgress(1);
    // Without a usable server list there is nothing to compare against: nothing is downloaded.
    if (!mVersionFileObj->hasServerList() && !mVersionFileObj->serverProblem().empty()) {
        mLastError = mVersionFileObj->serverProblem() + ": the update stopped, nothing was downloaded";
        TLogger::Error("T_UPDATE=" + mLastError);
        AllComplete();
        return;
    }
    // With both modes set, the batch runs. A missing list without a problem text also gets this
    // far and completes without an error.
    if (HasMode(UpdaterMode::UpdateOnce) && mVersionFileObj->hasServerList()) mDownloadObj->DownloadPatch();
    else AllComplete(); // nothing to download now: the caller goes on
}

void UpdaterManager::SetLastError(std::string pError) { mLastError = std::move(pError); }

void UpdaterManager::DownloadGroup(const std::vector<std::string>& pAbNames, std::function<void(bool)> pDone) {
    mDownloadObj->DownloadGroup(pAbNames, std::move(pDone));
}

std::string UpdaterManager::DownloadUrl() {
    std::string url = TovlinApp::Setting()->Game().downloadUrl;
    const auto first = url.find_first_not_of(" \t\r\n");
    // Needed before substr, which throws when its start is npos.
    if (first == std::string::npos) return "";
    // For two spaces, "abc" and a newline, first is 2 and the last kept position is 4, so the
    // length is 4 - 2 + 1 = 3.
    return url.substr(first, url.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace Lorq
