#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ReplayFile.h"

namespace Fruit {

// Where a run ended: the round's score, the best score, the bombs left and the fruits on the
// field, with a digest of the field (each fruit's kind and position, exactly) that two runs
// compare by.
struct FieldSummary {
    long long frames = 0;
    long long score = 0;
    long long best = 0;
    int bombs = 0;
    int fruits = 0;
    std::string field; // 16 hex digits

    static FieldSummary Now(long long pFrames);
    std::string Describe() const; // "score S (best B), N fruits, 9 bombs, field XXXX"
    bool operator==(const FieldSummary&) const = default;
};

// The content a run plays on: a SHA-1 over every built-in bundle file (name, size and SHA-1 of
// each, by name), so a replay knows it runs on the same game data. "" when the folder cannot be
// read.
std::string ContentDigest(const std::string& pBundleDir);

// The data folder's files that decide a session (saves, preferences, an installed patch set),
// by relative path. Left out: the folder's lock, unfinished writes and files set aside, what the
// game only writes out (analytics lines, the statistics journal, the ad media cache), the device
// and advertising ids, and the scrambler keys file: a replay is shared, and those are not.
// False with pError when a file cannot be read or they are over the format's limit.
bool SnapshotDataFolder(const std::string& pDir, std::vector<ReplayFile::DataFile>& pOut, std::string& pError);
bool RestoreDataFolder(const std::vector<ReplayFile::DataFile>& pFiles, const std::string& pDir, std::string& pError);

// A fingerprint of the scrambler keys in force (never the keys): a replay's saves read only with
// the keys they were written with.
std::string KeysDigest();

// `fruit --record FILE` and `fruit --replay FILE`. Recording fixes the wall clock and the time
// zone at their values at the start (moving on with the game's clock from there), snapshots the
// data folder and runs the loop on the virtual clock, stepped in a window by the wall-clock time
// between frames; every frame's step and input go on an InputTape, and the file is written when
// the run ends. Replaying refuses a file of another content, keys or a newer format; it restores
// the snapshot into a temporary data folder (the player's is never touched), sets the seed, the
// settings, the locale and the clock as recorded, and steps the loop frame for frame as recorded,
// with the recorded input in place of the live one (a window shows it at the recorded pace).
class ReplaySession {
public:
    // The result of a Prepare call: run on, or exit with this code (the line is printed).
    static constexpr int kGoOn = -1;

    ~ReplaySession();

    // Before the data folder is chosen and the random source seeded: reads and checks the file,
    // then points the run at the temporary data folder and the recorded seed and settings.
    int PrepareReplay(const std::string& pFile, const std::string& pBundleDir, unsigned& pSeed);
    // Once the data folder is locked, before the engine boots.
    int PrepareRecording(const std::string& pFile, const std::string& pBundleDir, const std::string& pDataDir, unsigned pSeed, bool pWindow,
                         int pAutoplayRounds);
    // After the engine booted, before the first scene loads: the clock, the tape, the ads.
    void AfterBoot();
    // Runs the frames until the quit is delivered (the replay quits after its last frame).
    void RunFrames(bool pWindow);
    // The replay's last frame; main stops the run there.
    long long replayFrames() const;
    // While the game still stands: prints the summary, writes the recording or compares the
    // replay's end with the recorded one. Returns the exit code it adds (0, or 1 when the file
    // cannot be written or the replay ended otherwise than recorded).
    int Finish(long long pFrames, std::FILE* pLines);
    // After the engine shut down: the temporary data folder goes.
    void Cleanup();

    bool recording() const { return mMode == Mode::Record; }
    bool replaying() const { return mMode == Mode::Replay; }
    // The bot's rounds when the recording was the bot's (0: a player's): a replay runs the bot
    // too, with the tape's input in place of its own, so that what it sets up before each round
    // (seeds, pools, the physics world) happens on the same frames.
    int autoplayRounds() const { return mAutoplayRounds; }
    // The data folder a replay plays in.
    const std::string& replayDataDir() const { return mDataDir; }

private:
    enum class Mode { Off, Record, Replay };
    Mode mMode = Mode::Off;
    std::string mFile;
    std::string mTempRoot, mDataDir;
    ReplayFile mReplay;
    bool mWindow = false;
    std::int64_t mStartUtcMillis = 0;
    int mTimeZoneOffset = 0;
    // Recording: the header's fields known at the start.
    std::string mContentDigest;
    unsigned mSeed = 0;
    int mAutoplayRounds = 0;
};

} // namespace Fruit
