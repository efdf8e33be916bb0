#pragma once
#include <functional>
#include <string>

namespace LorqTool {

// The game's sounds, synthesised: a background piece in F major at 96 beats a minute (four
// sections of eight bars, A A' B A'', 80 s, looping into its start), and effects that follow the
// fruit: a merge per kind made ("merge2-<k>", lower and fuller as the kind grows, "merge2-top"
// when the two largest vanish), a landing thud per kind ("hit-<k>"), a pop per exploded kind
// ("boom-<k>"), beside the clips the game has always played ("bgm", "tap", "hit", "merge2",
// "boom"). Music and longer effects are Ogg Vorbis at 44.1 kHz stereo, the shortest clicks
// 22.05 kHz mono WAV. The same build makes the same bytes.
class SoundArt {
public:
    static constexpr int kRate = 44100;
    static constexpr int kKinds = 11;
    static constexpr double kBpm = 96;
    static constexpr int kBarsPerSection = 8;
    static constexpr int kSections = 4;
    // Loudness targets (RMS, dB full scale): music under the effects.
    static constexpr double kMusicRmsDb = -20;
    static constexpr double kEffectRmsDb = -14;
    static constexpr double kPeakLimit = 0.8;

    using Save = std::function<void(const std::string& pRel, std::string pBytes)>;
    // Hands every sound to pSave (path under the content folder, file bytes); returns how many.
    static int Make(const Save& pSave);
};

} // namespace LorqTool
