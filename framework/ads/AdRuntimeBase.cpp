/*
 * Runs the load and show cycle of a runtime's ad units through a queue of status changes. Start
 * parses the parameter string and lets the concrete runtime initialise; OnInitSuccess then creates
 * the units and queues them for loading. Load notices and show requests change a unit's status and
 * queue it, and UpdateFrame later performs one step according to that status. A finished show is
 * queued for loading again. One show at a time is current, held in mCurShowInst from its request
 * until ShowEndStep has answered it.
 */
#include "framework/ads/AdRuntimeBase.h"

#include <fmt/format.h>

#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdImpressionData.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/platform/GameSettingData.h"
#include "framework/scheduling/ITimerData.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

namespace {

// Empty pieces are kept so that positions stay fixed: "k||c" gives "k", "" and "c". Empty text
// gives one empty piece, so parts[0] in ParseParam exists.
std::vector<std::string> SplitKeepEmpty(const std::string& pText, char pSep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = pText.find(pSep, start);
        parts.push_back(pText.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// ShowIn counts too. If a load success could overwrite it before its turn, the queued entry would
// run LoadedStep instead of ShowStep, mCurShowInst would stay set, and later requests would be
// refused with DisplayErr.
bool IsShowState(AdLifeStatus pStatus) {
    return pStatus == AdLifeStatus::ShowIn || pStatus == AdLifeStatus::Showing || pStatus == AdLifeStatus::ShowEnd;
}

} // namespace

AdRuntimeBase::~AdRuntimeBase() = default;

void AdRuntimeBase::Init(TypeHook pLoaded, ShownHook pShown, TypeHook pClose) {
    mOnAdLoadComplete = std::move(pLoaded);
    mOnAdShown = std::move(pShown);
    mOnAdClose = std::move(pClose);
}

void AdRuntimeBase::SetParam(const std::string& pParam) {
    if (!pParam.empty()) mOriginalParam = pParam;
}

void AdRuntimeBase::BindSettingData(const GameSettingData& pData) {
    if (mSettingData) return;
    mSettingData = std::make_shared<const GameSettingData>(pData);
    mOriginalParam = pData.GetParam(0);
}

void AdRuntimeBase::ParseParam() {
    // Start runs again after a failed initialisation, so units from the earlier attempt are
    // dropped first.
    mAllInst.Clear();
    mValideInst.Clear();
    const std::vector<std::string> parts = SplitKeepEmpty(mOriginalParam, '|');
    mAppKey = parts[0];
    // "k|a;b|c" gives key k, rewarded ids a and b, and interstitial id c. A missing part gives no
    // ids; parts after the third are ignored.
    mAppParam1 = parts.size() > 1 ? SplitKeepEmpty(parts[1], ';') : std::vector<std::string>();
    mAppParam2 = parts.size() > 2 ? SplitKeepEmpty(parts[2], ';') : std::vector<std::string>();
    if (!AdAssistData::customAdUrl.empty()) {
        if (sFallbackProvider) {
            // Added before the ids of the parameter string, so it comes first in mAllInst.
            // OnInitSuccess queues it for loading with the others.
            AddInst(sFallbackProvider, AdType::Reward, {kFallbackId});
        } else {
            TLogger::Ad("No fallback video instance is installed; customAdUrl is ignored");
        }
    }
}

void AdRuntimeBase::Start() {
    ParseParam();
    OnInit();
}

// ---- the request queue ----

void AdRuntimeBase::AddHandleList(const std::shared_ptr<AdInst>& pInst, AdLifeStatus pStatus) {
    // A unit already in this status is not queued again, so a repeated notice causes no second
    // step.
    if (!pInst || !pInst->ChangeStatus(pStatus)) return;
    mRequesList.push_back(pInst);
}

void AdRuntimeBase::AddHandleList(const std::string& pId, AdLifeStatus pStatus) { AddHandleList(FindInst(pId), pStatus); }

void AdRuntimeBase::UpdateFrame() {
    if (mRequesList.empty()) return;
    // Taken off before its step, which may queue more work, and held here so the unit outlives the
    // step. The step follows the status the unit has now, not the one it was queued with.
    std::shared_ptr<AdInst> inst = std::move(mRequesList.front());
    mRequesList.pop_front();
    switch (inst->mLifeStatus) {
        case AdLifeStatus::LoadIn: LoadStep(*inst); break;
        case AdLifeStatus::LoadEnd: LoadedStep(*inst); break;
        case AdLifeStatus::ReLoadIn: ReloadStep(inst); break;
        case AdLifeStatus::ShowIn: ShowStep(inst); break;
        case AdLifeStatus::ShowEnd: ShowEndStep(inst); break;
        default: TLogger::Error(fmt::format("Ad State Error {0}", AdLifeStatusName(inst->mLifeStatus))); break;
    }
}

void AdRuntimeBase::LoadStep(AdInst& pInst) {
    // Set before Load: a unit that reports success from inside Load would otherwise have its
    // LoadEnd overwritten by Loading.
    if (!pInst.ChangeStatus(AdLifeStatus::Loading)) return;
    pInst.ResetState();
    TLogger::Guard([&] { pInst.Load(); });
}

void AdRuntimeBase::LoadedStep(AdInst& pInst) {
    if (!pInst.ChangeStatus(AdLifeStatus::Loaded)) return;
    if (mOnAdLoadComplete) TLogger::Guard([&] { mOnAdLoadComplete(pInst.curAdType); });
}

void AdRuntimeBase::ReloadStep(const std::shared_ptr<AdInst>& pInst) {
    if (pInst->HasAd() || pInst->mLifeStatus == AdLifeStatus::ReLoad) return;
    pInst->ChangeStatus(AdLifeStatus::ReLoad);
    const float delay = pInst->nextReloadTime();
    // The wait must not keep alive a unit that ParseParam has dropped meanwhile. The retry calls
    // Load directly, and the status stays ReLoad until a notice changes it.
    std::weak_ptr<AdInst> weak = pInst;
    TovlinApp::Timer()->WaitGameSecond(delay, [weak] {
        if (auto inst = weak.lock()) TLogger::Guard([&] { inst->Load(); });
    });
}

void AdRuntimeBase::ShowStep(const std::shared_ptr<AdInst>& pInst) {
    if (!pInst->ChangeStatus(AdLifeStatus::Showing)) return;
    mCurShowInst = pInst;
    pInst->ResetState();
    try {
        pInst->Show();
    } catch (...) {
        TLogger::LogEx(std::current_exception(), "");
        pInst->SetError(AdErrorCode::DisplayErr);
        // A show that throws still goes through the normal end, so the requester is answered and
        // the unit reloaded.
        AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
    }
}

void AdRuntimeBase::ShowEndStep(const std::shared_ptr<AdInst>& pInst) {
    // The flags are read here, not at the close, so a reward arriving in between still counts.
    // Closed, ReceivedReward and Impression together leave the error as it is; Shown and Closed
    // alone give NoReward.
    const bool rewarded = pInst->isRewardClose();
    if (!rewarded) pInst->SetError(AdErrorCode::NoReward);
    TLogger::Ad(fmt::format("show of {} ended: {}", pInst->id, AdErrorCodeName(pInst->mErrorCode)));
    pInst->CallShowEnd();
    TLogger::Guard([&] {
        if (rewarded && mOnAdShown) mOnAdShown(AdAssistData::impressData());
        if (mOnAdClose) mOnAdClose(pInst->curAdType);
    });
    // The show is still current up to here, so a new request made from inside the callback or a
    // hook is answered with DisplayErr.
    AddHandleList(pInst, AdLifeStatus::LoadIn);
    if (mCurShowInst == pInst) mCurShowInst.reset();
}

// ---- notifications ----

void AdRuntimeBase::OnInitSuccess() {
    AddInst(VideoProvider(), AdType::Reward, mAppParam1);
    AddInst(FullProvider(), AdType::Full, mAppParam2);
    for (const auto& inst : mAllInst) AddHandleList(inst, AdLifeStatus::LoadIn);
}

void AdRuntimeBase::OnInitError() {
    TimerManager* timer = TovlinApp::Timer();
    // Stopping the earlier timer leaves one pending retry after repeated errors. The retry runs
    // the whole Start again, unless the runtime is gone by then.
    timer->Stop(kReInitTimer);
    std::weak_ptr<AdRuntimeBase> weak = weak_from_this();
    timer
        ->WaitGameSecond(3,
                         [weak] {
                             if (auto runtime = weak.lock()) TLogger::Guard([&] { runtime->Start(); });
                         })
        ->SetId(kReInitTimer);
}

std::shared_ptr<AdInst> AdRuntimeBase::LoadNoticeTarget(const std::string& pId, const char* pWhat) {
    std::shared_ptr<AdInst> inst = FindInst(pId);
    if (!inst) return nullptr;
    // The unit is on screen (or about to be): its show decides what comes next.
    if (IsShowState(inst->mLifeStatus)) {
        TLogger::Ad(fmt::format("{} of {} while it is showing; ignored", pWhat, pId));
        return nullptr;
    }
    return inst;
}

void AdRuntimeBase::OnAdLoadSuccess(const std::string& pId) {
    auto inst = LoadNoticeTarget(pId, "load success");
    if (!inst) return;
    // The next failure waits 5 seconds again instead of continuing up the delay list.
    inst->ResetReloadTime();
    AddHandleList(inst, AdLifeStatus::LoadEnd);
}

void AdRuntimeBase::OnAdLoadFailed(const std::string& pId) {
    if (auto inst = LoadNoticeTarget(pId, "load failure")) AddHandleList(inst, AdLifeStatus::ReLoadIn);
}

void AdRuntimeBase::OnAdShown() {
    if (mCurShowInst) mCurShowInst->AddResult(AdShowResult::Shown);
}

void AdRuntimeBase::OnAdClicked() {
    if (mCurShowInst) mCurShowInst->AddResult(AdShowResult::Clicked);
}

void AdRuntimeBase::OnAdImpression(const AdImpressionData& /*pData*/) {
    if (mCurShowInst) mCurShowInst->AddResult(AdShowResult::Impression);
}

void AdRuntimeBase::OnAdReceivedReward() {
    if (!mCurShowInst) return;
    mCurShowInst->AddResult(AdShowResult::ReceivedReward);
    // The reward may come after the close; if the end is already queued, AddHandleList does
    // nothing.
    if (mCurShowInst->isNormalClose()) AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
}

void AdRuntimeBase::OnAdClosed() {
    if (!mCurShowInst) return;
    mCurShowInst->AddResult(AdShowResult::Closed);
    AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
}

void AdRuntimeBase::OnAdFailedToPlay() {
    if (!mCurShowInst) return;
    mCurShowInst->SetError(AdErrorCode::DisplayErr);
    mCurShowInst->AddResult(AdShowResult::FailedToPlay);
    AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
}

void AdRuntimeBase::OnAdExpire() {
    if (!mCurShowInst) return;
    mCurShowInst->SetError(AdErrorCode::DisplayErr);
    mCurShowInst->AddResult(AdShowResult::Expire);
    AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
}

void AdRuntimeBase::CheckCompleteShow() {
    if (mCurShowInst && mCurShowInst->isNormalClose()) AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd);
}

// Ends the show whether or not a close was recorded; without a current show, AddHandleList ignores
// the null.
void AdRuntimeBase::FinishShow() { AddHandleList(mCurShowInst, AdLifeStatus::ShowEnd); }

void AdRuntimeBase::ShowOfferWall(OfferWallCallback pCallback, const std::shared_ptr<const AdShowParam>& pParam) {
    // Stored first, because a runtime may report the close before ShowOfferWall returns.
    mOfferWallCallback = std::move(pCallback);
    ShowOfferWall(pParam);
}

void AdRuntimeBase::OnOfferWallClose(const OfferWallShowData& pData) {
    try {
        mOfferWallCallback.Invoke(pData);
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "");
    }
}

// ---- lookups ----

std::shared_ptr<AdInst> AdRuntimeBase::FindInst(const std::string& pId) const {
    const auto* found = mValideInst.Find(pId);
    return found ? *found : nullptr;
}

bool AdRuntimeBase::Contains(const std::string& pId) const { return mValideInst.ContainsKey(pId); }

std::string AdRuntimeBase::FirstVideoId() const { return mAppParam1.empty() ? std::string() : mAppParam1.front(); }

std::string AdRuntimeBase::FirstFullId() const { return mAppParam2.empty() ? std::string() : mAppParam2.front(); }

void AdRuntimeBase::AddInst(const InstProvider& pProvider, AdType pAdType, const std::vector<std::string>& pKeys) {
    if (!pProvider) return;
    for (const std::string& key : pKeys) {
        if (key.empty() || Contains(key)) continue;
        std::shared_ptr<AdInst> inst = pProvider();
        if (!inst) continue;
        // The id must be set before AddInst files the unit under it. shared_from_this needs a
        // runtime already owned by a shared_ptr, so units cannot be added from its constructor.
        inst->OnBorn(shared_from_this(), pAdType, key);
        AddInst(inst);
    }
}

void AdRuntimeBase::AddInst(const std::shared_ptr<AdInst>& pInst) {
    if (!pInst || Contains(pInst->id)) return;
    mValideInst.Add(pInst->id, pInst);
    mAllInst.Add(pInst);
}

void AdRuntimeBase::SetShowIndex(AdType pType, int pIndex) { mShowIndex.Set(pType, pIndex); }

int AdRuntimeBase::GetShowIndex(AdType pType) const {
    const int* index = mShowIndex.Find(pType);
    return index ? *index : 0;
}

// Rotates through the ready units of one type. With rewarded a and b at 0 and 1 and interstitial c
// at 2, all ready, rewarded requests pick a, b, then a again: the third search starts at 2, passes
// over c and wraps to 0.
std::shared_ptr<AdInst> AdRuntimeBase::FindNextInst(AdType pType) {
    const int count = mAllInst.Count();
    int start = GetShowIndex(pType);
    if (start >= count) start = 0;
    auto scan = [&](int pFrom, int pTo) -> std::shared_ptr<AdInst> {
        for (int i = pFrom; i < pTo; ++i) {
            const auto& inst = mAllInst[i];
            if (inst->curAdType == pType && inst->HasAd()) {
                SetShowIndex(pType, i + 1);
                return inst;
            }
        }
        return nullptr;
    };
    if (auto inst = scan(start, count)) return inst;
    return scan(0, start);
}

bool AdRuntimeBase::HasAd(AdType pType) {
    for (const auto& inst : mAllInst)
        if (inst->curAdType == pType && inst->HasAd()) return true;
    return false;
}

void AdRuntimeBase::ShowWithType(AdType pType, ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam) {
    // A show counts as current from its request on: a second request while the first is still
    // opening is refused instead of taking over the first one's callback.
    if (mCurShowInst) {
        pCallback.Invoke(AdErrorCode::DisplayErr);
        return;
    }
    std::shared_ptr<AdInst> inst = FindNextInst(pType);
    if (!inst) {
        pCallback.Invoke(AdErrorCode::Loading);
        return;
    }
    // Stored before queueing, so Show finds the parameter and ShowEndStep the callback on later
    // frames.
    inst->SetCallback(std::move(pCallback))->SetParam(std::move(pParam));
    mCurShowInst = inst;
    AddHandleList(inst, AdLifeStatus::ShowIn);
}

} // namespace Lorq
