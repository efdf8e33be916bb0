#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace Eng {

// An audio clip as its encoded file bytes; the audio device decodes it. For WAV and Ogg Vorbis
// files the header facts are known.
class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string pName, std::string pBytes, int pChannels, int pFrequency, int pSamples)
        : Asset(std::move(pName), AssetKind::AudioClip),
          mBytes(std::move(pBytes)),
          mChannels(pChannels),
          mFrequency(pFrequency),
          mSamples(pSamples) {}

    const std::string& bytes() const { return mBytes; }
    int channels() const { return mChannels; }
    int frequency() const { return mFrequency; }
    // Sample frames per channel; 0 when unknown (MP3, Opus).
    int samples() const { return mSamples; }
    float length() const { return mFrequency > 0 ? static_cast<float>(mSamples) / static_cast<float>(mFrequency) : 0.0f; }

protected:
    void FreePayload() override { std::string().swap(mBytes); }

private:
    std::string mBytes;
    int mChannels;
    int mFrequency;
    int mSamples;
};

} // namespace Eng
