/*
 * Synthesises the game's music and sound effects from formulas and hands each one to a save
 * callback as an encoded file. The music is built note by note: chord and melody tables become
 * Notes, Render turns each into samples, and a looping Track mixes them. Most effects are instead
 * a function of time that Effect samples into a short Track. Either way the Track is levelled once
 * everything is mixed, then encoded as Vorbis or, for the shortest clips, as WAV. All randomness
 * comes from seeded generators that advance with each draw, so adding or reordering notes changes
 * the noise and levels of those that follow.
 */
#include "tools/lorq-tool/SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "tools/lorq-tool/OggVorbisWriter.h"

namespace LorqTool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr int kRate = SoundArt::kRate;
constexpr float kMusicQuality = 0.0f; // about 64 kbit/s: soft material needs no more
constexpr float kEffectQuality = 0.2f;

// Amplitude decibels: 0 gives 1, -20 gives 0.1.
double DbToGain(double pDb) { return std::pow(10.0, pDb / 20); }

// A fixed-seed noise source, so the same build makes the same bytes.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t pSeed) : state(pSeed) {}
    double Next() {
        // The unsigned overflow is intended: it is the generator's modulus of 2^32.
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped, as they are the least random ones of such a generator. The
        // other 24 map to -1 up to just below 1: a state of 0x80000000 gives 0.
        return (state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    }
};

// A stereo buffer. In a looping track a note that runs past the end sounds on at the start, so
// the loop joins without a gap or a click.
class Track {
public:
    // mR takes its size from mL, which works because mL is declared first.
    Track(double pSeconds, bool pLoops) : mLoops(pLoops), mL(static_cast<std::size_t>(std::lround(pSeconds * kRate))), mR(mL.size()) {}

    std::size_t frames() const { return mL.size(); }

    // Mixes one sample in by adding to what is there, so notes may overlap freely. Past the end a
    // looping track wraps round, while a one-shot track drops the sample.
    void Add(std::size_t pFrame, double pValue, double pPan) {
        if (pFrame >= mL.size()) {
            if (!mLoops) return;
            pFrame %= mL.size();
        }
        // Pan -1 gives angle 0, all left; 0 gives a quarter of pi, about 0.707 on each side; 1 is
        // all right. The squares of the two gains add up to 1, so loudness holds across the field.
        const double angle = (std::clamp(pPan, -1.0, 1.0) + 1) * kPi / 4; // equal power
        mL[pFrame] += static_cast<float>(pValue * std::cos(angle));
        mR[pFrame] += static_cast<float>(pValue * std::sin(angle));
    }

    // A linear fade to silence over the last pSeconds.
    void FadeOut(double pSeconds) {
        // Capped at the track's length; with n at 0 the loop, and so its division, never runs.
        const auto n = std::min(mL.size(), static_cast<std::size_t>(pSeconds * kRate));
        // Counts back from the end: the last frame gets gain 0, and with n = 100 the frame 50
        // before it gets 0.5.
        for (std::size_t i = 0; i < n; ++i) {
            const auto gain = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
            mL[mL.size() - 1 - i] *= gain;
            mR[mR.size() - 1 - i] *= gain;
        }
    }

    void Scale(double pGain) {
        for (float& s : mL) s = static_cast<float>(s * pGain);
        for (float& s : mR) s = static_cast<float>(s * pGain);
    }

    double Peak() const {
        double peak = 0;
        for (std::size_t i = 0; i < mL.size(); ++i) peak = std::max({peak, std::abs(double(mL[i])), std::abs(double(mR[i]))});
        return peak;
    }

    // RMS of both channels over [pFirst, pFirst + pCount).
    double Rms(std::size_t pFirst, std::size_t pCount) const {
        double sum = 0;
        // A range running past the end is cut there and averaged over the frames that exist; an
        // empty one gives 0.
        const std::size_t end = std::min(mL.size(), pFirst + pCount);
        for (std::size_t i = pFirst; i < end; ++i) sum += double(mL[i]) * mL[i] + double(mR[i]) * mR[i];
        return end > pFirst ? std::sqrt(sum / (2.0 * double(end - pFirst))) : 0;
    }

    // The loudest 100 ms: what a player hears of a short effect.
    double LoudestRms() const {
        const std::size_t window = kRate / 10, step = kRate / 100;
        // A clip shorter than the window is measured here over its whole length, and the loop
        // below never runs. Longer ones are scanned in steps of 10 ms.
        double best = Rms(0, window);
        for (std::size_t i = step; i + window <= mL.size(); i += step) best = std::max(best, Rms(i, window));
        return best;
    }

    // Scales to the RMS target, then down again if a peak would pass the limit.
    void Normalise(double pRms, double pTargetDb) {
        // Silence has no level to scale from and would divide by zero.
        if (pRms <= 0) return;
        // With a measured RMS of 0.05 and a target of -20 dB the gain is 0.1 / 0.05 = 2. The peak
        // limit has the last word, so a spiky sound may end up below its target.
        Scale(DbToGain(pTargetDb) / pRms);
        if (const double peak = Peak(); peak > SoundArt::kPeakLimit) Scale(SoundArt::kPeakLimit / peak);
    }

    // Left then right for each frame, the layout the Vorbis writer reads with 2 channels.
    std::vector<float> Interleaved() const {
        std::vector<float> out(mL.size() * 2);
        for (std::size_t i = 0; i < mL.size(); ++i) out[2 * i] = mL[i], out[2 * i + 1] = mR[i];
        return out;
    }

    std::vector<float> Mono() const {
        std::vector<float> out(mL.size());
        for (std::size_t i = 0; i < mL.size(); ++i) out[i] = (mL[i] + mR[i]) * 0.5f; // each channel of the mono file as loud as in stereo
        return out;
    }

private:
    bool mLoops;
    std::vector<float> mL, mR;
};

std::string Ogg(const Track& pTrack, float pQuality) { return OggVorbisWriter::Encode(pTrack.Interleaved(), 2, kRate, pQuality); }

// 16-bit mono PCM at 22.05 kHz (pairs of samples averaged: the clicks and thuds hold nothing
// higher): for clips too short for Vorbis's headers to pay off.
std::string Wav(const Track& pTrack) {
    const std::vector<float> full = pTrack.Mono();
    // An odd last sample has no partner and is dropped.
    std::vector<float> samples(full.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (full[2 * i] + full[2 * i + 1]) * 0.5f;
    constexpr int kWavRate = kRate / 2;
    std::string out;
    // Writes the low n bytes of v, lowest first, as WAV requires: put(1, 2) gives 01 00.
    auto put = [&out](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes, so 36 of the 44 header bytes count, plus the data.
    put(36 + dataSize, 4);
    out += "WAVEfmt ";
    // The format block: its size, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The rate, channel and width values must change together.
    put(16, 4), put(1, 2), put(1, 2), put(kWavRate, 4), put(kWavRate * 2, 4), put(2, 2), put(16, 2);
    out += "data";
    put(dataSize, 4);
    // Clamped before the conversion so that a peak cannot wrap round. -1 becomes -32767, stored as
    // the bytes 01 80.
    for (float s : samples)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(double(s), -1.0, 1.0) * 32767))), 2);
    return out;
}

// Envelope pieces.
double Attack(double t, double pSeconds) { return std::min(1.0, t / pSeconds); }
// Full level while held, then a straight line down to 0: held for 0.5 s with a 0.1 s release, it
// gives 0.5 at 0.55 s.
double Release(double t, double pHeld, double pSeconds) { return t < pHeld ? 1 : std::max(0.0, 1 - (t - pHeld) / pSeconds); }

// Note 69 is 440 Hz and each 12 notes double it, so 57 is 220 Hz.
double MidiHz(double pNote) { return 440 * std::pow(2.0, (pNote - 69) / 12); }

// ---- The instruments of the piece: each a sample at time t into a note held for `held` s. ----

struct Note {
    double start; // seconds into the piece
    double held;  // seconds
    // Left at 0 for Kick, Shaker and Rim, whose pitches are fixed in Render.
    double hz;
    double level;
    double pan;
};

enum class Voice { Bass, Pad, Keys, Mallet, Flute, Kick, Shaker, Rim };

// Seconds rendered beyond the held time. It must cover the voice's release in Render or the note
// ends in a click: Mallet starts its 0.6 s release 0.3 s after the hold, hence 0.9. The percussion
// voices have no release and rely on their decay being nearly silent by then.
double Tail(Voice v) {
    switch (v) {
        case Voice::Bass: return 0.12;
        case Voice::Pad: return 0.7;
        case Voice::Keys: return 0.35;
        case Voice::Mallet: return 0.9;
        case Voice::Flute: return 0.15;
        case Voice::Kick: return 0.35;
        case Voice::Shaker: return 0.08;
        case Voice::Rim: return 0.08;
    }
    return 0;
}

class Band { // one-pole low pass, for noise
public:
    // The share of the gap to the input closed per sample: at 44.1 kHz, 900 Hz gives about 0.12.
    // The filter remembers its last output, so it must be called once per sample, in order.
    explicit Band(double pHz) : mA(1 - std::exp(-kTwoPi * pHz / kRate)) {}
    double operator()(double x) { return mY += mA * (x - mY); }

private:
    double mA;
    double mY = 0;
};

// Adds one note to the track, sample by sample, from its start to the end of its tail. Frames may
// run past the track's end, since Track::Add wraps or drops them. Flute, Shaker and Rim draw from
// pNoise; the other voices leave it untouched.
void Render(Track& pTrack, Voice pVoice, const Note& pNote, Noise& pNoise) {
    const double f = pNote.hz, held = pNote.held;
    const auto first = static_cast<std::size_t>(std::lround(pNote.start * kRate));
    const auto count = static_cast<std::size_t>(std::lround((held + Tail(pVoice)) * kRate));
    // Fresh for each note, so no filter state leaks from one note into the next.
    Band air(6000), body(900);
    double last = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        switch (pVoice) {
            case Voice::Bass:
                s = Attack(t, 0.006) * std::exp(-t * 2.0) * Release(t, held, 0.1) *
                    (std::sin(kTwoPi * f * t) + 0.25 * std::sin(2 * kTwoPi * f * t) + 0.08 * std::sin(3 * kTwoPi * f * t));
                break;
            case Voice::Pad: {
                const double tremolo = 1 + 0.08 * std::sin(kTwoPi * 0.5 * t);
                // The second sine is 0.35% sharp, so the pair beats slowly: at 200 Hz, 0.7 times a
                // second.
                s = Attack(t, 0.4) * Release(t, held, 0.7) * tremolo *
                    (0.5 * std::sin(kTwoPi * f * t) + 0.5 * std::sin(kTwoPi * f * 1.0035 * t) + 0.12 * std::sin(2 * kTwoPi * f * t));
                break;
            }
            case Voice::Keys: // a soft electric piano: frequency modulation that fades as the note rings
                s = Attack(t, 0.003) * std::exp(-t * 3.5) * Release(t, held, 0.3) *
                    std::sin(kTwoPi * f * t + 1.1 * std::exp(-t * 6) * std::sin(kTwoPi * f * t));
                break;
            case Voice::Mallet:
                // The overtones at 3.01 and 4.2 times the pitch are not whole multiples and die
                // away faster than the fundamental, which gives a bright strike and a plain ring.
                s = Attack(t, 0.004) * std::exp(-t * 2.4) * Release(t, held + 0.3, 0.6) *
                    (std::sin(kTwoPi * f * t) + 0.3 * std::exp(-t * 7) * std::sin(kTwoPi * 3.01 * f * t) +
                     0.12 * std::exp(-t * 11) * std::sin(kTwoPi * 4.2 * f * t));
                break;
            case Voice::Flute: {
                // The vibrato grows in over 0.35 s, to 0.45% either side of the pitch.
                const double vibrato = 0.0045 * Attack(t, 0.35);
                // The vibrato is worked into the phase: the slope of the cosine term is a 5 Hz
                // sine. Multiplying f by a wobble inside f * t would make the pitch swing wider as
                // t grows.
                const double phase = kTwoPi * f * (t - vibrato / (kTwoPi * 5) * std::cos(kTwoPi * 5 * t));
                const double env = Attack(t, 0.07) * Release(t, held, 0.12) * (0.85 + 0.15 * std::exp(-t * 3));
                s = env * (std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * air(pNoise.Next()));
                break;
            }
            // The bracket is the integral of a frequency of 45 + 45 * exp(-25 * t), so the pitch
            // drops from 90 Hz towards 45 Hz.
            case Voice::Kick: s = std::exp(-t * 9) * std::sin(kTwoPi * (45 * t + 45.0 / 25 * (1 - std::exp(-25 * t)))); break;
            case Voice::Shaker: {
                const double n = pNoise.Next();
                s = Attack(t, 0.004) * std::exp(-t * 45) * (n - last); // the difference keeps the highs
                last = n;
                break;
            }
            case Voice::Rim: s = std::exp(-t * 70) * (0.6 * std::sin(kTwoPi * 1700 * t) + 0.5 * body(pNoise.Next())); break;
        }
        pTrack.Add(first + i, pNote.level * s, pNote.pan);
    }
}

// ---- The piece ----

enum class Quality { Major, Minor, Seventh };
struct Chord {
    int root; // semitones above F
    Quality quality;
};
constexpr int F = 0, G = 2, A = 4, Bb = 5, C = 7, D = 9;
// One row per section, one chord per bar. Each section ends on C seventh, which at the end of the
// last row leads back to the F major the loop starts on.
constexpr Chord kProgressions[SoundArt::kSections][SoundArt::kBarsPerSection] = {
    {{F, Quality::Major},
     {D, Quality::Minor},
     {Bb, Quality::Major},
     {C, Quality::Major},
     {F, Quality::Major},
     {D, Quality::Minor},
     {G, Quality::Minor},
     {C, Quality::Seventh}},
    {{F, Quality::Major},
     {A, Quality::Minor},
     {Bb, Quality::Major},
     {C, Quality::Major},
     {D, Quality::Minor},
     {Bb, Quality::Major},
     {G, Quality::Minor},
     {C, Quality::Seventh}},
    {{Bb, Quality::Major},
     {C, Quality::Major},
     {A, Quality::Minor},
     {D, Quality::Minor},
     {G, Quality::Minor},
     {C, Quality::Major},
     {Bb, Quality::Major},
     {C, Quality::Seventh}},
    {{F, Quality::Major},
     {D, Quality::Minor},
     {Bb, Quality::Major},
     {C, Quality::Major},
     {Bb, Quality::Major},
     {C, Quality::Major},
     {F, Quality::Major},
     {C, Quality::Seventh}},
};

// Semitones above the chord's own root. Only Seventh has a fourth tone, so callers must not assume
// a fixed count.
std::vector<int> ChordTones(const Chord& pChord) {
    switch (pChord.quality) {
        case Quality::Major: return {0, 4, 7};
        case Quality::Minor: return {0, 3, 7};
        case Quality::Seventh: return {0, 4, 7, 10};
    }
    return {0};
}

// One melody note, placed by bar within its section and by beat within that bar. The notes of each
// bar below add up to four beats, so the tunes have no rests.
struct Tone {
    int bar;
    double beat;
    double beats;
    int degree; // of F major, 0 = F4
};

// The tunes, in scale degrees. A' and A'' begin as A does and answer it differently.
const std::vector<Tone> kTuneA = {
    {0, 0, 1, 2},  {0, 1, 1, 4}, {0, 2, 1.5, 7}, {0, 3.5, 0.5, 6}, {1, 0, 1.5, 5},   {1, 1.5, 0.5, 4}, {1, 2, 2, 2},
    {2, 0, 1, 3},  {2, 1, 1, 5}, {2, 2, 1, 7},   {2, 3, 1, 5},     {3, 0, 1.5, 4},   {3, 1.5, 0.5, 3}, {3, 2, 1, 1},
    {3, 3, 1, -1}, {4, 0, 1, 2}, {4, 1, 1, 4},   {4, 2, 1.5, 7},   {4, 3.5, 0.5, 8}, {5, 0, 1.5, 9},   {5, 1.5, 0.5, 7},
    {5, 2, 2, 5},  {6, 0, 1, 8}, {6, 1, 1, 6},   {6, 2, 1, 4},     {6, 3, 1, 3},     {7, 0, 2, 1},     {7, 2, 2, 4},
};
// Shares only its first bar with kTuneA note for note.
const std::vector<Tone> kTuneA2 = {
    {0, 0, 1, 2}, {0, 1, 1, 4},   {0, 2, 1.5, 7},   {0, 3.5, 0.5, 6}, {1, 0, 1, 4},   {1, 1, 0.5, 5},   {1, 1.5, 0.5, 4}, {1, 2, 2, 2},
    {2, 0, 1, 3}, {2, 1, 1, 5},   {2, 2, 0.5, 7},   {2, 2.5, 0.5, 8}, {2, 3, 1, 7},   {3, 0, 1.5, 6},   {3, 1.5, 0.5, 4}, {3, 2, 2, 1},
    {4, 0, 1, 5}, {4, 1, 0.5, 4}, {4, 1.5, 0.5, 5}, {4, 2, 2, 7},     {5, 0, 1.5, 8}, {5, 1.5, 0.5, 7}, {5, 2, 1, 5},     {5, 3, 1, 3},
    {6, 0, 1, 4}, {6, 1, 1, 3},   {6, 2, 1, 1},     {6, 3, 1, 3},     {7, 0, 2, 4},   {7, 2, 1, 6},     {7, 3, 1, 8},
};
// Fewer and longer notes than the other tunes, for the flute that plays it.
const std::vector<Tone> kTuneB = {
    {0, 0, 2, 5}, {0, 2, 2, 3}, {1, 0, 2, 4}, {1, 2, 1, 6}, {1, 3, 1, 4}, {2, 0, 3, 2}, {2, 3, 1, 4},
    {3, 0, 2, 5}, {3, 2, 2, 7}, {4, 0, 1, 8}, {4, 1, 1, 7}, {4, 2, 2, 5}, {5, 0, 2, 6}, {5, 2, 2, 4},
    {6, 0, 1, 3}, {6, 1, 1, 5}, {6, 2, 1, 4}, {6, 3, 1, 3}, {7, 0, 4, 1},
};
// The first four bars are those of kTuneA; the fifth bar is where it departs.
const std::vector<Tone> kTuneA3 = {
    {0, 0, 1, 2},  {0, 1, 1, 4}, {0, 2, 1.5, 7}, {0, 3.5, 0.5, 6}, {1, 0, 1.5, 5},   {1, 1.5, 0.5, 4}, {1, 2, 2, 2},
    {2, 0, 1, 3},  {2, 1, 1, 5}, {2, 2, 1, 7},   {2, 3, 1, 5},     {3, 0, 1.5, 4},   {3, 1.5, 0.5, 3}, {3, 2, 1, 1},
    {3, 3, 1, -1}, {4, 0, 1, 3}, {4, 1, 1, 5},   {4, 2, 1.5, 7},   {4, 3.5, 0.5, 5}, {5, 0, 1, 6},     {5, 1, 1, 4},
    {5, 2, 2, 6},  {6, 0, 3, 7}, {6, 3, 1, 4},   {7, 0, 1, 2},     {7, 1, 1, 1},     {7, 2, 1, -1},    {7, 3, 1, 1},
};

double DegreeHz(int pDegree, int pBaseMidi = 65) {
    static constexpr int kSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down for negative degrees too, where plain division would round towards zero. Degree
    // -1 gives octave -1 and index 6, so note 65 - 12 + 11 = 64, a semitone below F4; degree 8
    // gives octave 1 and index 1, note 79.
    const int octave = pDegree >= 0 ? pDegree / 7 : -((-pDegree + 6) / 7);
    const int index = pDegree - octave * 7;
    return MidiHz(pBaseMidi + 12 * octave + kSteps[index]);
}

// Writes the whole piece into one looping track: for each section first the bars with bass,
// harmony and percussion, then the tune over them. Times are worked out in seconds from the
// section, bar and beat, so notes need not be added in time order.
std::string ComposeBgm() {
    constexpr double beat = 60.0 / SoundArt::kBpm, bar = 4 * beat;
    constexpr double section = SoundArt::kBarsPerSection * bar;
    Track track(SoundArt::kSections * section, true);
    // Levels have a generator of their own, so the number of noise samples a voice draws does not
    // change how loud later notes are.
    Noise noise(0x5EED1234u), humanise(0x0DDBA11u);
    // Scales a level by 0.8 to 1.0. The tune uses this one; inside the bar loop a lambda of the
    // same name hides it and applies the dynamics as well.
    auto vary = [&humanise](double level) { return level * (0.9 + 0.1 * humanise.Next()); };
    const std::vector<Tone>* tunes[SoundArt::kSections] = {&kTuneA, &kTuneA2, &kTuneB, &kTuneA3};

    // Dynamics: each section at its own level, each four-bar phrase swelling towards its third bar.
    static constexpr double kSectionLevel[SoundArt::kSections] = {0.8, 1.0, 0.75, 1.1};
    // Multiplied with the section's level: the third bar of a phrase in the last section gets 1.1
    // * 1.1 = 1.21, before the final levelling.
    static constexpr double kPhraseShape[4] = {0.8, 0.95, 1.1, 0.9};
    for (int s = 0; s < SoundArt::kSections; ++s) {
        const double at = s * section;
        const bool bridge = s == 2;
        for (int b = 0; b < SoundArt::kBarsPerSection; ++b) {
            const double dynamics = kSectionLevel[s] * kPhraseShape[b % 4];
            auto vary = [&humanise, dynamics](double level) { return dynamics * level * (0.9 + 0.1 * humanise.Next()); };
            const Chord& chord = kProgressions[s][b];
            const double t0 = at + b * bar;
            const std::vector<int> tones = ChordTones(chord);
            // A MIDI note: chord C, 7 above F, gives 48.
            const double root = 41 + chord.root; // F2 and up
            // Bass: long notes in the bridge, a moving line elsewhere.
            if (bridge) {
                Render(track, Voice::Bass, {t0, 2 * beat, MidiHz(root), vary(0.55), 0}, noise);
                // In odd bars the second half moves to the fifth, 7 semitones up.
                Render(track, Voice::Bass, {t0 + 2 * beat, 2 * beat, MidiHz(root + (b % 2 ? 7 : 0)), vary(0.45), 0}, noise);
            } else {
                Render(track, Voice::Bass, {t0, 1.5 * beat, MidiHz(root), vary(0.6), 0}, noise);
                // The octave above joins from the second section on, so the opening stays sparse.
                if (s > 0) Render(track, Voice::Bass, {t0 + 1.5 * beat, 0.5 * beat, MidiHz(root + 12), vary(0.3), 0}, noise);
                Render(track, Voice::Bass, {t0 + 2 * beat, 1.5 * beat, MidiHz(root + 7), vary(0.45), 0}, noise);
                if (b % 2) Render(track, Voice::Bass, {t0 + 3.5 * beat, 0.5 * beat, MidiHz(root + 5), vary(0.3), 0}, noise);
            }
            // Harmony: held chords in A and the bridge, an arpeggio in A' and A''.
            const double chordBase = 53 + chord.root + (chord.root > 5 ? -12 : 0); // around F3–E4
            if (s != 1) {
                // Chord tones spread from left to right: -0.4, 0, 0.4, and 0.8 for the fourth tone
                // of a seventh.
                for (std::size_t i = 0; i < tones.size(); ++i)
                    Render(track, Voice::Pad,
                           {t0, bar, MidiHz(chordBase + 12 + tones[i]), vary(s == 3 ? 0.1 : 0.14), -0.4 + 0.4 * double(i)}, noise);
            }
            if (s == 1 || s == 3) {
                // Only the first three chord tones occur, so in a seventh chord the arpeggio
                // leaves out the top one.
                static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
                for (int e = 0; e < 8; ++e) {
                    // In the last section the second half of each bar repeats the idea an octave
                    // higher.
                    const int tone = tones[static_cast<std::size_t>(kPattern[e]) % tones.size()] + (e >= 4 && s == 3 ? 12 : 0);
                    Render(track, Voice::Keys, {t0 + e * beat / 2, beat / 2, MidiHz(chordBase + 12 + tone), vary(s == 3 ? 0.1 : 0.16), 0.3},
                           noise);
                }
            }
            // Percussion, fuller section by section.
            Render(track, Voice::Kick, {t0, 0.1, 0, vary(0.5), 0}, noise);
            if (s == 1 || s == 3) Render(track, Voice::Kick, {t0 + 2 * beat, 0.1, 0, vary(0.4), 0}, noise);
            // Eight strokes a bar, with those between the beats the louder ones.
            if (s > 0)
                for (int e = 0; e < 8; ++e)
                    Render(track, Voice::Shaker, {t0 + e * beat / 2, 0.02, 0, vary(e % 2 ? 0.22 : 0.12) * (bridge ? 0.6 : 1), 0.4}, noise);
            if (bridge || s == 3) {
                Render(track, Voice::Rim, {t0 + 3 * beat, 0.02, 0, vary(0.2), -0.3}, noise);
                if (bridge) Render(track, Voice::Rim, {t0 + beat, 0.02, 0, vary(0.15), -0.3}, noise);
            }
        }
        // The tune.
        for (const Tone& n : *tunes[s]) {
            // The same formula as for the bars, so the tune swells with its accompaniment.
            const double dynamics = kSectionLevel[s] * kPhraseShape[n.bar % 4];
            const Note note{at + n.bar * bar + n.beat * beat, n.beats * beat, DegreeHz(n.degree), dynamics * vary(bridge ? 0.3 : 0.34),
                            -0.15};
            Render(track, bridge ? Voice::Flute : Voice::Mallet, note, noise);
            // A third is two scale degrees: 4 is doubled by 2. Lower notes than degree 2 go
            // without, which keeps the second voice from dropping below F4.
            if (s == 3 && n.degree >= 2) { // the last A doubled a third below, quietly
                Note third = note;
                third.hz = DegreeHz(n.degree - 2);
                third.level *= 0.45;
                third.pan = 0.35;
                Render(track, Voice::Flute, third, noise);
            }
        }
    }
    // Measured over the whole track, and only now, because tails wrapped from the end also add to
    // the start.
    track.Normalise(track.Rms(0, track.frames()), SoundArt::kMusicRmsDb);
    return Ogg(track, kMusicQuality);
}

// ---- Effects ----

// Sizes a kind 1..11 as 0..1.
double Size(int pKind) { return (pKind - 1) / double(SoundArt::kKinds - 1); }

// Calls pWave once per frame with rising t, so a wave may keep a running phase or filter between
// calls. The result is centred, faded at its end and levelled by its loudest stretch.
Track Effect(double pSeconds, const std::function<double(double t, Noise& n)>& pWave, std::uint32_t pSeed) {
    Track track(pSeconds, false);
    Noise noise(pSeed);
    // 12 ms, or a quarter of the clip when that is shorter, which happens below 48 ms.
    const double fade = std::min(0.012, pSeconds / 4);
    for (std::size_t i = 0; i < track.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double end = std::min(1.0, (pSeconds - t) / fade); // no click at the end
        track.Add(i, pWave(t, noise) * end, 0);
    }
    track.Normalise(track.LoudestRms(), SoundArt::kEffectRmsDb);
    return track;
}

// A merge: a rising "bloop", lower, longer and richer in partials as the fruit grows.
Track Merge(int pKind) {
    const double size = Size(pKind);
    const double f0 = 900 * std::pow(2.0, -3.0 * size); // three octaves from the smallest to the largest
    const double seconds = 0.2 + 0.35 * size;
    // From 2 partials for kind 1 to 7 for kind 11.
    const int partials = 2 + static_cast<int>(std::lround(5 * size));
    // Partial n is weighted by 1 / n^slope, so the smaller slope of a big fruit lets more of the
    // upper partials through.
    const double slope = 1.7 - 0.8 * size;
    const double decay = 10 - 6 * size;
    double phase = 0;
    return Effect(
        seconds,
        [=](double t, Noise&) mutable {
            // Starts at 78% of f0 and glides up: kind 1 goes from 702 Hz towards 900 Hz.
            const double f = f0 * (0.78 + 0.22 * (1 - std::exp(-t * 35)));
            // Summed step by step because the frequency changes; the phase stays continuous.
            phase += kTwoPi * f / kRate;
            double s = 0;
            for (int n = 1; n <= partials; ++n) s += std::sin(n * phase) / std::pow(n, slope);
            // An octave below the main pitch, heard from kind 6 (size 0.5) upwards.
            if (size > 0.45) s += 0.5 * size * std::sin(phase / 2); // a body under the big ones
            return Attack(t, 0.004) * std::exp(-t * decay) * s;
        },
        0x3E26E000u + static_cast<std::uint32_t>(pKind));
}

// The two largest vanish: a bright run up the F major chord over a soft swell.
Track MergeTop() {
    const double seconds = 1.4;
    Track track(seconds, false);
    Noise noise(0x70Bu);
    // Scale degrees: F, A and C climbing from F4 to the A two octaves higher.
    static constexpr int kRun[] = {0, 2, 4, 7, 9, 11, 14, 16};
    for (std::size_t i = 0; i < std::size(kRun); ++i)
        Render(track, Voice::Mallet, {0.06 * double(i), 0.25, DegreeHz(kRun[i]), 0.5 - 0.03 * double(i), -0.5 + 0.14 * double(i)}, noise);
    for (int tone : {0, 4, 7, 12}) Render(track, Voice::Pad, {0, 0.6, MidiHz(53 + tone), 0.25, 0}, noise);
    // The last mallet note would ring until 0.42 + 0.25 + 0.9 = 1.57 s but the track stops at 1.4
    // s; the fade hides the cut.
    track.FadeOut(0.3);
    track.Normalise(track.LoudestRms(), SoundArt::kEffectRmsDb);
    return track;
}

// A fruit landing: a thud whose pitch and length follow its size.
Track Hit(int pKind) {
    const double size = Size(pKind);
    // From 240 Hz for kind 1 down two octaves to 60 Hz for kind 11.
    const double f = 240 * std::pow(2.0, -2.0 * size);
    const double seconds = 0.07 + 0.06 * size;
    Band low(500 - 300 * size);
    return Effect(
        seconds,
        [=](double t, Noise& n) mutable {
            // Starts near 1.6 times the pitch and settles within a few hundredths of a second,
            // which gives the knock.
            const double sweep = f * (1 + 0.6 * std::exp(-t * 60));
            return std::exp(-t * (40 - 18 * size)) * (std::sin(kTwoPi * sweep * t) + 0.6 * low(n.Next()) * std::exp(-t * 120));
        },
        0x417000u + static_cast<std::uint32_t>(pKind));
}

// A fruit exploding: a burst of noise and a falling tone, deeper for the big ones.
Track Pop(int pKind) {
    const double size = Size(pKind);
    const double f = 520 * std::pow(2.0, -1.8 * size);
    const double seconds = 0.22 + 0.2 * size;
    // Bigger fruits have duller noise: the cutoff falls from 2800 Hz to 800 Hz.
    Band band(2800 - 2000 * size);
    return Effect(
        seconds,
        [=](double t, Noise& n) mutable {
            // The phase's slope is f * (1 - 0.6 * t / seconds), so whatever the length the tone
            // ends at 40% of its first pitch.
            const double tone = std::sin(kTwoPi * (f * t - f * 0.3 * t * t / seconds));
            return std::exp(-t * (16 - 8 * size)) * (0.8 * band(n.Next()) + 0.6 * tone);
        },
        0xB0B000u + static_cast<std::uint32_t>(pKind));
}

Track Boom() {
    Band band(1500);
    return Effect(
        0.7,
        [band](double t, Noise& n) mutable {
            // The tone's frequency is 60 - 60 * t: 60 Hz at first, 18 Hz at the end.
            return 0.8 * band(n.Next()) * std::exp(-t * 6) + 0.6 * std::sin(kTwoPi * (60 - 30 * t) * t) * std::exp(-t * 4);
        },
        0xB00Bu);
}

Track Tap() {
    // The wave takes no noise, so the seed has no effect here.
    return Effect(
        0.06, [](double t, Noise&) { return std::sin(kTwoPi * 880 * t) * std::exp(-t * 60); }, 0x7A9u);
}

} // namespace

// Makes the clips one after another and passes each to pSave under its relative path. A clip
// counts once pSave has returned; an exception from it or from the encoder ends the run.
int SoundArt::Make(const Save& pSave) {
    int count = 0;
    auto save = [&](const std::string& pRel, std::string pBytes) {
        pSave(pRel, std::move(pBytes));
        ++count;
    };
    save("music/bg/bgm.ogg", ComposeBgm());
    save("music/ui/tap.wav", Wav(Tap()));
    // The clips the game has always played stay, so a bundle built from older content still sounds.
    save("music/ui/hit.wav", Wav(Hit(4)));
    // Kind 4 stands in for the unnumbered clips, so this file holds the same bytes as merge2-4.ogg
    // below.
    save("music/ui/merge2.ogg", Ogg(Merge(4), kEffectQuality));
    save("music/skill/boom.ogg", Ogg(Boom(), kEffectQuality));
    // Three clips for each of the eleven kinds; with the five above and the one below, 39 in all.
    for (int k = 1; k <= kKinds; ++k) {
        save(fmt::format("music/ui/hit-{}.wav", k), Wav(Hit(k)));
        save(fmt::format("music/ui/merge2-{}.ogg", k), Ogg(Merge(k), kEffectQuality));
        save(fmt::format("music/skill/boom-{}.ogg", k), Ogg(Pop(k), kEffectQuality));
    }
    save("music/ui/merge2-top.ogg", Ogg(MergeTop(), kEffectQuality));
    return count;
}

} // namespace LorqTool
