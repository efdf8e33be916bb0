#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace Eng {

// Decoded sound: WAV or OGG bytes turned into the mixer's sample format (44.1 kHz, 16-bit stereo).
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null with an error line when the bytes are not a sound the mixer can decode. pKnownLength
    // (seconds, from the file's header; 0 when unknown): on the silent device, which plays
    // nothing, a clip of known length keeps no samples at all.
    static std::shared_ptr<AudioClip> Decode(const std::string& pName, std::span<const std::uint8_t> pBytes, float pKnownLength = 0);

    // The clip played faster (higher) or slower (lower): pPitch 1.03 is 3% higher and 3% shorter.
    // Made once per pitch (to a thousandth) and kept with the clip; the clip itself at 1.
    std::shared_ptr<AudioClip> AtPitch(float pPitch);

    const std::string& name() const { return mName; }
    float length() const { return mLength; }    // seconds
    Mix_Chunk* chunk() const { return mChunk; } // null for a clip the silent device only times

private:
    AudioClip(std::string pName, Mix_Chunk* pChunk, float pLength);

    std::string mName;
    Mix_Chunk* mChunk;
    float mLength;
    std::vector<std::pair<int, std::shared_ptr<AudioClip>>> mPitched; // thousandths, clip
};

} // namespace Eng
