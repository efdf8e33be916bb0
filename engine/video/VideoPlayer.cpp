/*
 * Drives playback as a state machine polled from Update: a decoder is created, its state is
 * checked each frame until it is ready, then a clock advances and the picture due at that time is
 * copied to the target. Play before readiness only leaves a flag, which OnReady turns into a
 * start. Handlers run in the middle of these steps and may call Stop, which destroys the decoder.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"

namespace Eng {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const { return mPrepared ? mDecoder->info().length : 0; }
int VideoPlayer::width() const { return mPrepared ? mDecoder->info().width : 0; }
int VideoPlayer::height() const { return mPrepared ? mDecoder->info().height : 0; }

// The target's size is read here once, so a texture assigned later doesn't change the decoded size
// until the next decoder.
void VideoPlayer::StartDecoder() {
    mDecoder.reset();
    mPrepared = false;
    mTime = 0;
    const int w = targetTexture ? targetTexture->width() : 0;
    const int h = targetTexture ? targetTexture->height() : 0;
    mDecoder = std::make_unique<VideoDecoder>(url, w, h, aspectRatio == VideoAspectRatio::Stretch);
}

void VideoPlayer::Prepare() {
    if (!mDecoder) StartDecoder();
}

void VideoPlayer::Play() {
    // Pausing leaves mPlaying set, so this test must come before the one for already playing, or
    // Play could never resume.
    if (mPaused) {
        mPaused = false;
        if (mAudio) mAudio->UnPause();
        return;
    }
    if (mPlaying) return;
    Prepare();
    if (mPrepared) StartPlayback();
    else mPlayWhenReady = true;
}

void VideoPlayer::Pause() {
    if (!mPlaying || mPaused) return;
    mPaused = true;
    if (mAudio) mAudio->Pause();
}

void VideoPlayer::Stop() {
    mDecoder.reset();
    if (mAudio) {
        mAudio->Stop();
        mAudio->clip.reset();
    }
    mPrepared = mPlaying = mPaused = mPlayWhenReady = false;
    mTime = 0;
}

void VideoPlayer::SetDirectAudioMute(int pTrack, bool pMute) {
    if (pTrack != 0) return;
    // Remembered even without a source; OnReady applies it when the sound arrives.
    mMuted = pMute;
    if (mAudio) mAudio->SetVolume(mMuted ? 0.0f : 1.0f);
}

void VideoPlayer::OnReady() {
    mPrepared = true;
    std::vector<std::uint8_t> wav = mDecoder->TakeAudioWav();
    if (!wav.empty()) {
        if (!mAudio) mAudio = gameObject()->AddComponent<AudioSource>();
        mAudio->clip = AudioClip::Decode(url, wav);
        mAudio->SetVolume(mMuted ? 0.0f : 1.0f);
    }
    // Upload writes just the fitted rectangle, so the bars keep this black.
    if (targetTexture) targetTexture->renderer().Clear({0, 0, 0, 255});
    if (prepareCompleted) PlayerLoop::Guard("VideoPlayer.prepareCompleted", this, [&] { prepareCompleted(*this); });
    if (mPlayWhenReady && mDecoder) StartPlayback();
}

void VideoPlayer::StartPlayback() {
    mPlayWhenReady = false;
    mPlaying = true;
    mPaused = false;
    mTime = 0;
    mFramesShown = 0;
    mStartedThisFrame = true;
    if (mAudio && mAudio->clip) mAudio->Play();
    Upload(0);
    if (started) PlayerLoop::Guard("VideoPlayer.started", this, [&] { started(*this); });
}

void VideoPlayer::Upload(double pTime) {
    const VideoDecoder::Frame* f = mDecoder->AcquireFrame(pTime);
    if (!f) return;
    ++mFramesShown;
    if (!targetTexture) return;
    const auto& info = mDecoder->info();
    // Centres the picture: a 960 x 720 frame in a 1280 x 720 target gives x = 160, y = 0.
    const int x = (targetTexture->width() - info.frameWidth) / 2;
    const int y = (targetTexture->height() - info.frameHeight) / 2;
    targetTexture->WritePixels(x, y, info.frameWidth, info.frameHeight, f->rgba.data());
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        // Each loop decodes afresh, so prepareCompleted and started fire again once the new
        // decoder is ready.
        StartDecoder();
        mPlayWhenReady = true;
        mPlaying = false;
    } else {
        mPlaying = false;
        if (mAudio) mAudio->Stop();
    }
    if (loopPointReached) PlayerLoop::Guard("VideoPlayer.loopPointReached", this, [&] { loopPointReached(*this); });
}

void VideoPlayer::Update() {
    if (!mDecoder) return;
    switch (mDecoder->state()) {
        case VideoDecoder::State::Opening: return;
        case VideoDecoder::State::Failed: {
            // Copied first, because Stop destroys the decoder.
            const std::string why = mDecoder->error();
            Stop();
            Log::Error("VideoPlayer: " + why);
            if (errorReceived) PlayerLoop::Guard("VideoPlayer.errorReceived", this, [&] { errorReceived(*this, why); });
            return;
        }
        case VideoDecoder::State::Ready:
            if (!mPrepared) OnReady();
            break;
    }
    if (!mDecoder || !mPlaying || mPaused) return;
    // Playback already showed time 0, so the first update adds no delta.
    if (mStartedThisFrame) mStartedThisFrame = false;
    else mTime += Time::unscaledDeltaTime();
    Upload(mTime);
    const double len = mDecoder->info().length;
    // With a length of 10, a clock at 10.01 ends playback; with no known length the decoder
    // decides.
    if (len > 0 ? mTime >= len : mDecoder->finished()) ReachEnd();
}

} // namespace Eng
