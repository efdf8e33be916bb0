#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Eng {

class AudioSource;
class RenderTexture;
class VideoDecoder;

enum class VideoAspectRatio { FitInside, Stretch };

// Plays a local video file into a render texture. Decoding runs on a worker (VideoDecoder); each
// frame the player takes whatever picture is due and copies it into the target, fitted inside with
// black bars (or stretched), so the frame loop never waits on the decoder: late pictures are
// skipped. The sound plays through an AudioSource added to this object. The clock runs on unscaled
// time from the moment the first picture is ready.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;
    const char* TypeName() const override { return "VideoPlayer"; }

    std::string url; // a local file path
    std::shared_ptr<RenderTexture> targetTexture;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitInside;
    bool isLooping = false;

    // Events, called on the main thread from the player's update.
    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&)> started;
    std::function<void(VideoPlayer&)> loopPointReached; // the end (also each loop)
    std::function<void(VideoPlayer&, const std::string&)> errorReceived;

    // Opens and starts decoding url without playing.
    void Prepare();
    // Plays from the start, or resumes after Pause. Before the file is ready it plays once ready.
    void Play();
    void Pause();
    // Stops decoding and forgets the file; time goes back to 0, the target keeps its last picture.
    void Stop();

    bool isPrepared() const { return mPrepared; }
    bool isPlaying() const { return mPlaying && !mPaused; }
    bool isPaused() const { return mPaused; }
    double time() const { return mTime; } // seconds
    double length() const;                // seconds; 0 until prepared
    int width() const;                    // the picture as stored; 0 until prepared
    int height() const;
    std::int64_t frame() const { return mFramesShown; } // pictures copied into the target since Play

    // Track 0 is the only sound track played.
    void SetDirectAudioMute(int pTrack, bool pMute);
    bool GetDirectAudioMute(int pTrack) const { return pTrack == 0 && mMuted; }
    // The source the sound plays through; null until a file with sound is prepared.
    AudioSource* audioSource() const { return mAudio.get(); }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void StartDecoder();
    void OnReady();
    void StartPlayback();
    void Upload(double pTime);
    void ReachEnd();

    std::unique_ptr<VideoDecoder> mDecoder;
    std::shared_ptr<AudioSource> mAudio;
    bool mPrepared = false;
    bool mPlayWhenReady = false;
    bool mPlaying = false;
    bool mPaused = false;
    bool mStartedThisFrame = false;
    bool mMuted = false;
    double mTime = 0;
    std::int64_t mFramesShown = 0;
};

} // namespace Eng
