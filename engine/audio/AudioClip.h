#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace Eng {

// Decoded sound: WAV or OGG bytes turned into the mixer's sample format (44.1 kHz, 16-bit stereo).
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null with an error line when the bytes are not a sound the mixer can decode.
    static std::shared_ptr<AudioClip> Decode(const std::string& pName, std::span<const std::uint8_t> pBytes);

    const std::string& name() const { return mName; }
    float length() const { return mLength; }  // seconds
    Mix_Chunk* chunk() const { return mChunk; }

private:
    AudioClip(std::string pName, Mix_Chunk* pChunk, float pLength);

    std::string mName;
    Mix_Chunk* mChunk;
    float mLength;
};

} // namespace Eng
