// What a player hears of the synthesised sounds, measured on the clips the build generated, decoded
// the way the game decodes them (SDL_mixer, 44.1 kHz 16-bit stereo).
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/EngineHost.h"

#ifdef LORQ_BUILT_STREAMING_DIR

namespace fs = std::filesystem;

namespace {

// Every conversion between samples and seconds or hertz below uses this rate, so the decoded clips
// have to be in it.
constexpr double kRate = 44100;

fs::path GeneratedContent() { return fs::path(LORQ_BUILT_STREAMING_DIR).parent_path() / "content"; }

std::string Slurp(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The clip as the mixer holds it, folded to mono in -1..1.
std::vector<double> Decode(const fs::path& pFile) {
    // The bytes must outlive the Decode call, which is given only a view of them. A clip that
    // cannot be decoded comes back as an empty vector, and the tests assert against that before
    // measuring.
    const std::string bytes = Slurp(pFile);
    auto clip = Eng::AudioClip::Decode(pFile.filename().string(),
                                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!clip) return {};
    const auto* s = reinterpret_cast<const std::int16_t*>(clip->chunk()->abuf);
    // alen counts bytes, and one stereo frame is two 16-bit samples, 4 bytes: 176400 bytes are
    // 44100 frames, or one second.
    const std::size_t frames = clip->chunk()->alen / 4;
    std::vector<double> out(frames);
    // Left and right alternate. Dividing their sum by twice 32768 averages them and scales in one
    // step, so two samples of -32768 give exactly -1.
    for (std::size_t i = 0; i < frames; ++i) out[i] = (s[2 * i] + s[2 * i + 1]) / (2 * 32768.0);
    return out;
}

// Relative to full scale: an RMS of 1 is 0 dB and 0.1 is -20 dB.
double Db(double pRms) { return 20 * std::log10(pRms); }

// The range is cut at the end of the clip and averaged over the samples really there. An empty
// range gives 0 instead of dividing by zero.
double Rms(const std::vector<double>& pX, std::size_t pFirst, std::size_t pCount) {
    double sum = 0;
    const std::size_t end = std::min(pX.size(), pFirst + pCount);
    for (std::size_t i = pFirst; i < end; ++i) sum += pX[i] * pX[i];
    return end > pFirst ? std::sqrt(sum / double(end - pFirst)) : 0;
}

// Slides a 100 ms window of 4410 samples in 10 ms steps. The first call covers clips shorter than
// the window, for which the loop never runs. Taking the loudest window keeps a long fading tail
// from making an effect look quiet.
double LoudestRms(const std::vector<double>& pX) {
    const auto window = static_cast<std::size_t>(kRate / 10);
    double best = Rms(pX, 0, window);
    for (std::size_t i = 0; i + window <= pX.size(); i += 441) best = std::max(best, Rms(pX, i, window));
    return best;
}

// The loudness envelope in 50 ms frames, its mean removed.
std::vector<double> Envelope(const std::vector<double>& pX) {
    // 2205 samples a frame, so 80 s give 1600 frames. A remainder shorter than a frame is left
    // out, and the clip must fill at least one.
    const auto frame = static_cast<std::size_t>(kRate / 20);
    std::vector<double> env;
    for (std::size_t i = 0; i + frame <= pX.size(); i += frame) env.push_back(Rms(pX, i, frame));
    double mean = 0;
    for (double e : env) mean += e;
    mean /= double(env.size());
    // RMS values are never negative, so without this step the steady part of the loudness would
    // make every shift look like a match.
    for (double& e : env) e -= mean;
    return env;
}

// The strongest likeness of the piece to itself shifted by 1 to 8 s (the piece loops, so the
// shift wraps): 1 for a piece that is a shorter stretch played over and over.
double StrongestShortRepeat(const std::vector<double>& pX, double* pAtSeconds = nullptr) {
    const std::vector<double> env = Envelope(pX);
    double energy = 0;
    for (double e : env) energy += e * e;
    double strongest = 0;
    // At 20 frames a second, lags 20 to 160 are 1 to 8 s.
    for (std::size_t lag = 20; lag <= 160; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < env.size(); ++i) sum += env[i] * env[(i + lag) % env.size()];
        // The energy is the sum at no shift, so an exact repeat gives 1: a 4 s loop reaches it at
        // lag 80. pAtSeconds is written only when some lag scores above zero, so callers set it
        // beforehand.
        if (sum / energy > strongest) {
            strongest = sum / energy;
            if (pAtSeconds) *pAtSeconds = double(lag) / 20;
        }
    }
    return strongest;
}

// Transforms in place. The length must be a power of two, since both stages work by halving and
// doubling it.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order, with j counting upward from the top bit: for n = 8, i
    // = 1, 2, 3 meet j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back
    // later.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * 3.14159265358979323846 / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
                // Both values are read before either slot is overwritten.
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The power-weighted mean frequency over the clip, in 2048-sample Hann windows.
double SpectralCentroid(const std::vector<double>& pX) {
    constexpr std::size_t n = 2048;
    double weighted = 0, total = 0;
    // Windows overlap by half, so sound faded out at the edge of one window is near the middle of
    // the next. Past the end of the clip the last windows stay zero.
    for (std::size_t start = 0; start < pX.size(); start += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n && start + i < pX.size(); ++i)
            a[i] = pX[start + i] * (0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * double(i) / double(n)));
        Fft(a);
        // Skips bin 0, the constant offset, and the upper half, which mirrors the lower for real
        // input. Bin k lies at k * 44100 / 2048 Hz, so bin 20 is about 431 Hz.
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double power = std::norm(a[k]);
            weighted += power * double(k) * kRate / double(n);
            total += power;
        }
    }
    return weighted / total;
}

struct GeneratedSound : ::testing::Test {
    LorqTest::EngineHost host;
};

TEST_F(GeneratedSound, TheBackgroundPieceIsLongVariedUnclippedAndLoopsWithoutAJump) {
    const std::vector<double> bgm = Decode(GeneratedContent() / "music/bg/bgm.ogg");
    ASSERT_FALSE(bgm.empty());
    const double seconds = double(bgm.size()) / kRate;
    EXPECT_GE(seconds, 60.0);
    // 4 sections of 8 bars of 4 beats are 128 beats, and 128 * 60 / 96 is 80 s.
    EXPECT_NEAR(seconds, 80.0, 0.01) << "four sections of eight bars at 96 beats a minute";

    double peak = 0;
    for (double s : bgm) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.95) << "no sample near full scale";
    // Within 2 dB of -20 means an RMS between about 0.079 and 0.126.
    EXPECT_NEAR(Db(Rms(bgm, 0, bgm.size())), -20, 2.0) << "music sits under the effects";

    double at = 0;
    EXPECT_LT(StrongestShortRepeat(bgm, &at), 0.85) << "no stretch shorter than 8 s repeats; the closest at " << at << " s";
    // The measure itself: the same piece cut to its first 4 s and played twenty times is one repeat.
    std::vector<double> loop;
    // Four seconds are exactly 80 envelope frames, so the copies line up at lag 80. This shows
    // that the limit above can tell a looped piece from a varied one.
    for (int i = 0; i < 20; ++i) loop.insert(loop.end(), bgm.begin(), bgm.begin() + static_cast<long>(4 * kRate));
    EXPECT_GT(StrongestShortRepeat(loop), 0.95);

    // Across the loop point the wave moves no more than it does anywhere within the piece.
    double largestStep = 0;
    for (std::size_t i = 1; i < bgm.size(); ++i) largestStep = std::max(largestStep, std::abs(bgm[i] - bgm[i - 1]));
    EXPECT_LE(std::abs(bgm.front() - bgm.back()), largestStep);
    // The fixed limit holds even if a sharp step inside the piece makes largestStep large.
    EXPECT_LT(std::abs(bgm.front() - bgm.back()), 0.05);
}

TEST_F(GeneratedSound, MergesSoundLowerAsTheKindGrowsAndEffectsSitAboveTheMusic) {
    // Above any possible centroid, which stays below half the sample rate, so the first kind
    // passes and each later one is compared with its predecessor.
    double lastCentroid = 1e9;
    for (int k = 1; k <= 11; ++k) {
        const std::vector<double> merge = Decode(GeneratedContent() / ("music/ui/merge2-" + std::to_string(k) + ".ogg"));
        ASSERT_FALSE(merge.empty()) << k;
        const double centroid = SpectralCentroid(merge);
        EXPECT_LT(centroid, lastCentroid) << "merge into kind " << k;
        lastCentroid = centroid;
    }
    const char* effects[] = {"music/ui/merge2.ogg",  "music/ui/merge2-top.ogg", "music/ui/hit-1.wav",      "music/ui/hit-11.wav",
                             "music/skill/boom.ogg", "music/skill/boom-1.ogg",  "music/skill/boom-11.ogg", "music/ui/tap.wav"};
    for (const char* name : effects) {
        const std::vector<double> clip = Decode(GeneratedContent() / name);
        ASSERT_FALSE(clip.empty()) << name;
        double peak = 0;
        for (double s : clip) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 0.95) << name;
        // The range is -17 to -11 dB, while the music test allows -22 to -18, so even the quietest
        // accepted effect is 1 dB above the loudest accepted music.
        EXPECT_NEAR(Db(LoudestRms(clip)), -14, 3.0) << name;
        EXPECT_LT(std::abs(clip.back()), 0.01) << name << " ends without a click";
    }
}

} // namespace

#endif
