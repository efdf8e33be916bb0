#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace Eng {
class Image;
class RawImage;
class RenderTexture;
class Sprite;
class Text;
class VideoPlayer;
} // namespace Eng

namespace Lorq {

// The fallback video's full-screen player, the component of the "VideoCanvas" template: the video
// in a 720 × 1280 render target (fitted inside), a countdown, then a close button; a sound switch
// and a download button that opens the promoted target. Its parts are found by their paths
// below this object, which the template may change.
class AdVideoPlayer : public Eng::Component, public Eng::IPointerClickHandler {
public:
    static constexpr int kTargetWidth = 720;
    static constexpr int kTargetHeight = 1280;

    const char* TypeName() const override { return "AdVideoPlayer"; }

    std::string imgPath = "Video";
    std::string coolPath = "Cool";
    std::string coolLabelPath = "Cool/Label";
    std::string closePath = "Close";
    std::string soundPath = "Sound";
    std::string soundOnPath = "Sound/On";
    std::string soundOffPath = "Sound/Off";
    std::string downloadPath = "Download";
    std::string iconPath = "Download/Icon";

    void PlayWithUrl(const std::string& pUrl, std::shared_ptr<Eng::Sprite> pIcon, const std::string& pTargetUrl,
                     std::function<void()> pCallback);
    // Called instead of the completion when the video cannot be played (it does not open or
    // decode): the player has hidden itself and no reward is due.
    std::function<void(const std::string& pWhy)> onPlayFailed;
    void Showing();
    void OnPlayHandle();
    void OnVideoError(const std::string& pWhy);
    void OnOverHandle();
    void CloseBtnClick();
    void DownloadClick();
    void SoundClick();
    void SwithDownloadView(bool pShow);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnPointerClick(Eng::PointerEventData& pData) override;

    // Only http and https addresses are requested or opened as the promoted target.
    static bool IsWebAddress(const std::string& pUrl);

    bool isOver() const { return mIsOver; }
    bool isShowing() const { return mIsShowing; }
    bool soundOn() const { return mSoundSwith; }
    bool downloadShown() const { return mDownloadSwith; }
    int totalTime() const { return mTotalTime; }
    Eng::VideoPlayer* video() const { return mVideo; }
    const std::shared_ptr<Eng::RenderTexture>& target() const { return mTarget; }
    Eng::GameObject* coolGo() const { return mCoolGo; }
    Eng::Text* coolLabel() const { return mCoolLabel; }
    Eng::GameObject* closeGo() const { return mCloseGo; }
    Eng::GameObject* soundGo() const { return mSoundGo; }
    Eng::GameObject* soundOnGo() const { return mSoundOnGo; }
    Eng::GameObject* soundOffGo() const { return mSoundOffGo; }
    Eng::GameObject* downloadGo() const { return mDownloadGo; }
    Eng::RawImage* img() const { return mImg; }

private:
    Eng::GameObject* Part(const std::string& pPath) const;
    void SetCountdown(int pValue);
    void ApplySound();
    void OpenTarget();

    std::shared_ptr<Eng::RenderTexture> mTarget;
    Eng::VideoPlayer* mVideo = nullptr;
    Eng::RawImage* mImg = nullptr;
    Eng::GameObject* mCoolGo = nullptr;
    Eng::Text* mCoolLabel = nullptr;
    Eng::GameObject* mCloseGo = nullptr;
    Eng::GameObject* mSoundGo = nullptr;
    Eng::GameObject* mSoundOnGo = nullptr;
    Eng::GameObject* mSoundOffGo = nullptr;
    Eng::GameObject* mDownloadGo = nullptr;
    Eng::Image* mIcon = nullptr;

    bool mIsOver = false;
    bool mIsShowing = false;
    bool mDownloadSwith = false;
    bool mSoundSwith = true;
    float mTimerCount = 0;
    int mTotalTime = 30;
    int mShowTime = -1;
    std::string mTargetUrl;
    std::function<void()> mOnVideoComplete;
};

} // namespace Lorq
