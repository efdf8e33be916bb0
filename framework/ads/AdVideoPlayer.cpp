/*
 * Runs one video show at a time, from the first picture to the close click. PlayWithUrl stores the
 * completion callback, resets the view and starts playback; Update waits for the first picture and
 * calls Showing, FixedUpdate then counts down, and OnOverHandle brings up the close button whose
 * click runs the callback. The stored callback also marks a show as pending, so an error clears it
 * and reports through onPlayFailed instead. After PlayWithUrl, mIsOver and mIsShowing both being
 * false means the video is still opening.
 */
#include "framework/ads/AdVideoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/base/TLogger.h"
#include "framework/ui/listener/UClickListener.h"

namespace Lorq {

namespace {
void Show(Eng::GameObject* pGo, bool pShow) {
    if (pGo) pGo->SetActive(pShow);
}
} // namespace

Eng::GameObject* AdVideoPlayer::Part(const std::string& pPath) const {
    // A missing part is logged and comes back as null; the code using it tests for that, so a
    // template without, say, a sound button still plays.
    Eng::Transform* t = transform()->Find(pPath);
    if (!t) TLogger::Error("T_AD=VideoCanvas has no " + pPath);
    return t ? t->gameObject() : nullptr;
}

void AdVideoPlayer::Awake() {
    mTarget = std::make_shared<Eng::RenderTexture>(kTargetWidth, kTargetHeight, 16);
    mVideo = gameObject()->AddComponent<Eng::VideoPlayer>().get();
    mVideo->targetTexture = mTarget;
    mVideo->aspectRatio = Eng::VideoAspectRatio::FitInside;
    mVideo->errorReceived = [this](Eng::VideoPlayer&, const std::string& pWhy) { OnVideoError(pWhy); };

    if (Eng::GameObject* go = Part(imgPath)) mImg = go->GetComponent<Eng::RawImage>();
    if (mImg) mImg->renderTexture = mTarget;
    mCoolGo = Part(coolPath);
    if (Eng::GameObject* go = Part(coolLabelPath)) mCoolLabel = go->GetComponent<Eng::Text>();
    mCloseGo = Part(closePath);
    mSoundGo = Part(soundPath);
    mSoundOnGo = Part(soundOnPath);
    mSoundOffGo = Part(soundOffPath);
    mDownloadGo = Part(downloadPath);
    if (Eng::GameObject* go = Part(iconPath)) mIcon = go->GetComponent<Eng::Image>();

    auto bind = [](Eng::GameObject* pGo, std::function<void()> pClick) {
        if (pGo) UClickListener::Get(pGo)->onSingleClick.Add(std::move(pClick));
    };
    bind(mCloseGo, [this] { CloseBtnClick(); });
    bind(mSoundGo, [this] { SoundClick(); });
    bind(mDownloadGo, [this] { DownloadClick(); });
}

void AdVideoPlayer::PlayWithUrl(const std::string& pUrl, std::shared_ptr<Eng::Sprite> pIcon, const std::string& pTargetUrl,
                                std::function<void()> pCallback) {
    gameObject()->SetActive(true);
    mDownloadSwith = false;
    mOnVideoComplete = std::move(pCallback);
    if (mIcon) mIcon->sprite = std::move(pIcon);
    mTargetUrl = pTargetUrl;
    mVideo->Stop();
    mVideo->url = pUrl;
    OnPlayHandle();
    mVideo->Play();
}

void AdVideoPlayer::OnVideoError(const std::string& pWhy) {
    TLogger::Error("T_AD=video: " + pWhy);
    if (!mOnVideoComplete) return; // not showing: nothing to end
    // Cleared before anything else: a second error then returns above, and a later close click
    // finds no callback that would pay the reward.
    mOnVideoComplete = nullptr;
    mIsOver = true;
    mVideo->Stop();
    gameObject()->SetActive(false);
    mTarget->DiscardContents();
    if (onPlayFailed) {
        const auto failed = onPlayFailed;
        TLogger::Guard([&] { failed(pWhy); });
    }
}

void AdVideoPlayer::OnPlayHandle() {
    mIsOver = false;
    mIsShowing = false;
    mTimerCount = 0;
    mSoundSwith = true;
    ApplySound();
    SetCountdown(mTotalTime);
    Show(mCloseGo, false);
    Show(mCoolGo, false);
    Show(mSoundGo, false);
    Show(mDownloadGo, false);
    // The picture stays transparent until Showing, so leftovers in the render target are not seen
    // while the new video opens.
    if (mImg) mImg->color.a = 0;
}

void AdVideoPlayer::Showing() {
    Show(mCoolGo, true);
    Show(mSoundGo, true);
    Show(mDownloadGo, true);
    if (mImg) mImg->color.a = 1;
    mIsShowing = true;
    // Whole seconds, rounded down: a 15.8 s video counts from 15, and one shorter than a second
    // gives 0 and is over at the next FixedUpdate.
    mTotalTime = static_cast<int>(std::floor(mVideo->length()));
}

void AdVideoPlayer::OnOverHandle() {
    mIsOver = true;
    mIsShowing = false;
    Show(mCloseGo, true);
    Show(mCoolGo, false);
    Show(mSoundGo, true);
    Show(mDownloadGo, true);
}

void AdVideoPlayer::Update() {
    if (!mIsOver && !mIsShowing && mVideo->time() > 0.1) Showing();
}

void AdVideoPlayer::FixedUpdate() {
    // The countdown starts with the first picture: a video still opening earns nothing yet.
    if (mIsOver || !mIsShowing) return;
    mTimerCount += Eng::Time::fixedDeltaTime();
    // The elapsed time is cut to whole seconds: with a total of 15, 0.98 s still shows 15, 1.02 s
    // shows 14, and the close button appears once 15 s have passed.
    const int left = mTotalTime - static_cast<int>(mTimerCount);
    if (left <= 0) OnOverHandle();
    if (left != mShowTime) SetCountdown(left);
}

void AdVideoPlayer::SetCountdown(int pValue) {
    mShowTime = pValue;
    if (mCoolLabel) mCoolLabel->text = std::to_string(pValue);
}

void AdVideoPlayer::ApplySound() {
    Show(mSoundOnGo, mSoundSwith);
    Show(mSoundOffGo, !mSoundSwith);
    mVideo->SetDirectAudioMute(0, !mSoundSwith);
}

void AdVideoPlayer::SoundClick() {
    mSoundSwith = !mSoundSwith;
    ApplySound();
}

bool AdVideoPlayer::IsWebAddress(const std::string& pUrl) {
    // Eight characters are enough for the longer scheme, and lower-casing them makes the test
    // ignore case. The size tests below demand something after the scheme, so a bare scheme is
    // refused.
    std::string head = pUrl.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool printable = std::all_of(pUrl.begin(), pUrl.end(), [](char c) { return c > ' ' && c != 0x7f; });
    return printable && ((head.starts_with("http://") && pUrl.size() > 7) || (head.starts_with("https://") && pUrl.size() > 8));
}

void AdVideoPlayer::OpenTarget() {
    if (IsWebAddress(mTargetUrl)) Eng::UrlOpener::Open(mTargetUrl);
    else TLogger::Error("T_AD=the promoted target is not a web address and is not opened");
}

void AdVideoPlayer::DownloadClick() { OpenTarget(); }

void AdVideoPlayer::SwithDownloadView(bool pShow) {
    mDownloadSwith = pShow;
    Show(mDownloadGo, pShow);
}

// What a tap means depends on the phase: before the first picture it does nothing, during the
// countdown it toggles the sound and download buttons, and after the end it opens the target.
void AdVideoPlayer::OnPointerClick(Eng::PointerEventData&) {
    if (mIsOver) {
        OpenTarget();
        SwithDownloadView(true);
    } else if (mIsShowing) {
        Show(mSoundGo, !(mSoundGo && mSoundGo->activeSelf()));
        Show(mDownloadGo, !(mDownloadGo && mDownloadGo->activeSelf()));
    }
}

void AdVideoPlayer::CloseBtnClick() {
    gameObject()->SetActive(false);
    if (mOnVideoComplete) {
        // Taken out and cleared before the call, so it runs at most once per show, and a show
        // started from inside it keeps the callback it stores.
        auto done = std::move(mOnVideoComplete);
        mOnVideoComplete = nullptr;
        try {
            done();
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "");
        }
    }
    mTarget->DiscardContents();
}

} // namespace Lorq
