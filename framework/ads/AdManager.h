#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "framework/ads/AdType.h"
#include "framework/base/TvGameModule.h"
#include "framework/events/DelegateKey.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

class AdImpressionData;
class AdRuntimeBase;

// The module through which the game asks for interstitial ("full") and rewarded ("video") ads.
// It owns one runtime (chosen by AdFactory from the settings), drives it every frame and turns its
// notifications into three events and one result code per show request.
//
// Show requests never show at once: the result arrives through the callback exactly once per
// accepted request, on a later frame. Immediate answers: NoInst (no runtime), DisplayErr (a show
// is current or being opened), Loading (nothing of that type is ready).
class AdManager : public TvGameModule {
public:
    using ShowCallback = TvGameAction<AdErrorCode>;
    using OfferWallCallback = TvGameAction<OfferWallShowData>;
    static constexpr const char* kInitLock = "AdManagerInit";

    ~AdManager() override;

    void OnEvent(ModuleState pState) override;
    void AdUpdate();
    void SetCallback();

    // Starts the runtime once per process; a non-empty key replaces its parameter string.
    void StartInit(const std::string& pKey = "");

    bool HasFull() const;
    bool HasVideo() const;
    bool HasOfferWall() const;

    void ShowFull(ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam = nullptr);
    void ShowVideo(ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam = nullptr);
    // Any callable taking an AdErrorCode.
    template <class F>
    requires(std::is_invocable_v<F&, AdErrorCode> &&
             !std::is_same_v<std::decay_t<F>, ShowCallback>) void ShowFull(F&& pCallback,
                                                                           std::shared_ptr<const AdShowParam> pParam = nullptr) {
        ShowFull(Wrap(std::forward<F>(pCallback)), std::move(pParam));
    }
    template <class F>
    requires(std::is_invocable_v<F&, AdErrorCode> &&
             !std::is_same_v<std::decay_t<F>, ShowCallback>) void ShowVideo(F&& pCallback,
                                                                            std::shared_ptr<const AdShowParam> pParam = nullptr) {
        ShowVideo(Wrap(std::forward<F>(pCallback)), std::move(pParam));
    }
    void ShowOfferWall(OfferWallCallback pCallback, std::shared_ptr<const AdShowParam> pParam = nullptr);

    // Calls the callback (if any); an exception from it is logged and goes no further.
    static void InvokeCallback(ShowCallback& pCallback, AdErrorCode pCode);

    void AdShown(const AdImpressionData* pData);
    void AdLoaded(AdType pType);
    void AdClose(AdType pType);

    // Switch to the placeholder or the always-succeeding test runtime.
    void UseDummy();
    void UseFavour();

    const std::shared_ptr<AdRuntimeBase>& runtime() const { return mRuntime; }

    TvGameAction<const AdImpressionData*> adSuccessShown;
    TvGameAction<AdType> adClose;
    TvGameAction<AdType> adLoaded;

private:
    template <class F>
    static ShowCallback Wrap(F&& pCallback) {
        ShowCallback callback;
        callback.Add(std::forward<F>(pCallback));
        return callback;
    }
    void Show(AdType pType, ShowCallback pCallback, std::shared_ptr<const AdShowParam> pParam);

    std::shared_ptr<AdRuntimeBase> mRuntime;
    DelegateKey mUpdateKey; // the frame driver drops it when the registry resets
};

} // namespace Lorq
