#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Eng {

class VideoEncoderBackend;

// Writes pictures and sound into an MP4 file with libav, on a worker thread of its own: H.264
// (libx264; MPEG-4 Part 2 where libavcodec has no H.264 encoder) and AAC. The file is written as
// "<file>.tmp" and renamed over the file only when Finish succeeds, so a failed or abandoned
// recording never leaves a file that looks complete. Pictures and sound go to the worker in the
// order they were handed in, and it encodes them in that order on one encoder thread, so the
// same input gives the same bytes. Pictures are copied into a small ring of slots made at Open;
// AddPicture waits only while every slot is still being encoded. The libav half lives in the video
// module, loaded by the first Open that gets past the checks; without it Open fails and says so.
class VideoEncoder {
public:
    struct Options {
        int width = 0, height = 0; // picture size; an odd one drops its last column or row
        int fps = 30;
        bool sound = true; // 44.1 kHz 16-bit stereo, interleaved
    };

    // What the recording has cost so far (read from any thread).
    struct Stats {
        std::int64_t pictures = 0;    // handed in
        std::int64_t encoded = 0;     // pictures the worker has finished
        double encodeSeconds = 0;     // the worker's CPU time: conversion, encoding and writing
        double waitSeconds = 0;       // the caller's time spent waiting for a free slot
        std::int64_t soundFrames = 0; // samples per channel handed in
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Why pPath cannot name a video file this writes (it must end in ".mp4"), or empty.
    static std::string PathFault(const std::string& pPath);

    // Chooses the encoders, creates the temporary file and writes the header; false with
    // error() when any of it fails (nothing is left on disk then).
    bool Open(const std::string& pPath, const Options& pOptions);
    // One picture, RGBA with its rows top first, pStride bytes apart. False once the recording
    // has failed (error() says why).
    bool AddPicture(const std::uint8_t* pRgba, int pStride);
    // Sound that plays from the end of the sound handed in so far; it goes to the worker with
    // the next picture (or Finish).
    void AddSound(std::span<const std::int16_t> pInterleaved);
    // Encodes what is left, writes the index and renames the file into place; false with
    // error() on failure, which removes the temporary file.
    bool Finish();
    // Stops without a file: the worker ends and the temporary file goes.
    void Abandon();

    bool isOpen() const;
    bool failed() const;
    // Why it failed; stable once failed() or a call returned false.
    std::string error() const;
    // The encoders in use, e.g. "h264 (libx264), aac", and why the sound was left out, if it was.
    const std::string& codecs() const;
    const std::string& soundNote() const;
    const std::string& path() const { return mPath; }
    Stats stats() const;

    static constexpr int kSoundRate = 44100;
    static constexpr int kSoundChannels = 2;
    static constexpr int kSlots = 3; // pictures copied and waiting for the worker

private:
    std::string mPath;
    std::string mRefusal; // why the last Open was refused before the module had the recording
    std::unique_ptr<VideoEncoderBackend> mBackend;
};

} // namespace Eng
