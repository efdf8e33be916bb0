/*
 * Records a session into one file and plays it back, then checks that it ended the same way. A
 * recording keeps the data folder, seed, settings, locale and start time as they were before the
 * run, and a tape that holds the frames' steps. A replay rebuilds that state in a temporary folder
 * and refuses to start if the content or keys differ. The calls go in order: one of the two
 * Prepare methods, AfterBoot, RunFrames, Finish. All of them work on the one mReplay, whose tape
 * the input system points at between AfterBoot and Finish.
 */
#include "Replay.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <tuple>
#include <unistd.h>

#include "engine/ads/AdSimulator.h"
#include "engine/app/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/base/WallClock.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/crypto/Digest.h"
#include "engine/loop/PlayerLoop.h"
#include "framework/persistence/MixKeys.h"
#include "framework/platform/SettingManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GamePlayer.h"
#include "game/PersistAssetData.h"

namespace fs = std::filesystem;

#ifndef LORQ_VERSION
#define LORQ_VERSION "unknown" // a test build of these files
#endif

namespace Fruit {

namespace {

using Json = nlohmann::ordered_json;
// PrepareRecording stores those that are set, and PrepareReplay sets or unsets each, so a replay
// does not pick up the language of the machine it runs on.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

std::string Sha1Hex(std::string_view pBytes) {
    return Eng::Digest::ToHex(Eng::Digest::Sha1({reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size()}));
}

// Files of the data folder that do not decide a session, or must not leave the machine.
bool LeftOutOfSnapshot(const std::string& pRelative) {
    // Compares the first path component only: "analytics/a.json" gives "analytics" and is left out
    // with its whole folder, while "x/.lock" gives "x" and is kept. Without a slash, find gives
    // npos and the whole name is compared.
    const std::string top = pRelative.substr(0, pRelative.find('/'));
    for (const char* name : {".lock", "lorq-keys.json", "device_id", "advertising_id", "o_g_l_1_a", "analytics", "adcache"})
        if (top == name) return true;
    // These two patterns apply to the file name at whatever depth it lies.
    const std::string name = fs::path(pRelative).filename().string();
    return name.ends_with(".tmp") || name.find(".corrupt-") != std::string::npos;
}

std::string Env(const char* pName) {
    // getenv gives null for an unset variable, which a std::string must not be built from; unset
    // and empty look the same to the caller.
    const char* value = std::getenv(pName);
    return value ? value : "";
}

// The settings a run reads: a named file's text, or the built-in resource (part of the content).
Json SettingsInForce() {
    // A file set in the program goes before the one in the environment variable; the built-in
    // settings count only when neither names one.
    std::string file = Lorq::SettingManager::settingsFile();
    if (file.empty()) file = Env(Lorq::SettingManager::kEnvSettings);
    if (file.empty()) return {{"source", "built-in"}};
    std::string text, error;
    if (!Eng::AtomicFile::ReadAll(file, text, error)) return {{"source", "unreadable"}};
    // The text itself is stored, not the path, so the replay does not depend on the file still
    // being there or unchanged.
    return {{"source", "file"}, {"text", text}};
}

Json SummaryJson(const FieldSummary& pSummary) {
    return {{"frames", pSummary.frames}, {"score", pSummary.score},   {"best", pSummary.best},
            {"bombs", pSummary.bombs},   {"fruits", pSummary.fruits}, {"field", pSummary.field}};
}

// The header's members, each of the kind it must be; raises Json's errors with the member's name.
struct Header {
    std::string contentDigest, keysDigest;
    unsigned seed = 0;
    bool window = false;
    int autoplayRounds = 0;
    std::int64_t startUtcMillis = 0;
    int timeZoneOffset = 0;
    Json settings, locale;
    FieldSummary result;
};

Header ParseHeader(const std::string& pText) {
    const Json json = Json::parse(pText);
    // Looks a required member up, with a message that names it. The declared return type matters:
    // plain auto would copy the member instead of referring into the parsed document.
    auto need = [&](const Json& pObject, const char* pName) -> const Json& {
        if (!pObject.is_object() || !pObject.contains(pName)) throw std::runtime_error(fmt::format("no \"{}\"", pName));
        return pObject.at(pName);
    };
    Header h;
    h.contentDigest = need(json, "contentDigest").get<std::string>();
    h.keysDigest = need(json, "keysDigest").get<std::string>();
    h.seed = need(json, "seed").get<unsigned>();
    // Optional, unlike its neighbours: a header without it counts as zero rounds. A value of the
    // wrong kind still raises an error.
    h.autoplayRounds = json.value("autoplayRounds", 0);
    if (h.autoplayRounds < 0) throw std::runtime_error("a negative \"autoplayRounds\"");
    h.window = need(json, "window").get<bool>();
    h.startUtcMillis = need(json, "startUtcMillis").get<std::int64_t>();
    h.timeZoneOffset = need(json, "timeZoneOffset").get<int>();
    h.settings = need(json, "settings");
    const std::string source = need(h.settings, "source").get<std::string>();
    // Checks that the text is there and is a string, so that PrepareReplay can take it later
    // without a check. Refusing unknown sources here also lets its else branch assume "file" or
    // "unreadable".
    if (source == "file") need(h.settings, "text").get<std::string>();
    else if (source != "built-in" && source != "unreadable") throw std::runtime_error("unknown settings source \"" + source + "\"");
    h.locale = need(json, "locale");
    if (!h.locale.is_object()) throw std::runtime_error("\"locale\" is no object");
    const Json& result = need(json, "result");
    h.result.frames = need(result, "frames").get<long long>();
    h.result.score = need(result, "score").get<long long>();
    h.result.best = need(result, "best").get<long long>();
    h.result.bombs = need(result, "bombs").get<int>();
    h.result.fruits = need(result, "fruits").get<int>();
    h.result.field = need(result, "field").get<std::string>();
    return h;
}

} // namespace

// ---- What a run ended with ----

FieldSummary FieldSummary::Now(long long pFrames) {
    using namespace ZK::Fruit::Vimble;
    FieldSummary s;
    s.frames = pFrames;
    s.score = FightModel::levelScore;
    s.bombs = FightModel::adTimesCount;
    // Without a player or its asset, best keeps its initial value.
    if (GamePlayer::instance() && GamePlayer::Asset()) s.best = GamePlayer::Asset()->GetCoin();
    std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> fruits;
    for (FruitItem* item : FightModel::allItems) {
        if (!item) continue;
        const Eng::Vector3 at = item->transform()->position();
        // The bits of the floats are kept rather than rounded numbers, so even the smallest drift
        // in a position changes the digest.
        fruits.emplace_back(static_cast<int>(item->fruitType), std::bit_cast<std::uint32_t>(at.x), std::bit_cast<std::uint32_t>(at.y));
    }
    // Makes the digest independent of the order in which allItems holds the fruits. Positions sort
    // as unsigned bits, so negative ones come after positive ones; only a repeatable order
    // matters.
    std::sort(fruits.begin(), fruits.end());
    std::string bytes;
    // A fruit of type 3 at x 1.0, y -2.0 adds "3:3f800000:c0000000;".
    for (const auto& [kind, x, y] : fruits) bytes += fmt::format("{}:{:08x}:{:08x};", kind, x, y);
    s.fruits = static_cast<int>(fruits.size());
    // The first 16 hex digits, 64 bits of the hash, keep the printed line short. An empty field
    // hashes the empty string, so it too has a fixed value.
    s.field = Sha1Hex(bytes).substr(0, 16);
    return s;
}

std::string FieldSummary::Describe() const {
    return fmt::format("score {} (best {}), {} fruits, {} bombs, field {}", score, best, fruits, bombs, field);
}

// ---- What a session stands on ----

std::string ContentDigest(const std::string& pBundleDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(pBundleDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), pBundleDir, ec).generic_string());
    // The empty string stands for "cannot be read" and also covers a folder with no files;
    // PrepareRecording refuses on it.
    if (ec || names.empty()) return "";
    // Directory iteration has no defined order, so without the sort the same bundles could give
    // different digests.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) {
        const fs::path file = fs::path(pBundleDir) / name;
        try {
            // Name, size and hash all go in, so renaming a file changes the digest as much as
            // editing it. Names are relative with forward slashes, which keeps the folder's own
            // location out of the result.
            list += fmt::format("{}\n{}\n{}\n", name, fs::file_size(file), Eng::Digest::ToHex(Eng::Digest::Sha1File(file)));
        } catch (const std::exception&) {
            return "";
        }
    }
    return Sha1Hex(list);
}

bool SnapshotDataFolder(const std::string& pDir, std::vector<ReplayFile::DataFile>& pOut, std::string& pError) {
    pOut.clear();
    std::error_code ec;
    if (!fs::exists(pDir, ec)) return true; // a first start: nothing yet
    std::uint64_t total = 0;
    for (auto it = fs::recursive_directory_iterator(pDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Symbolic links are skipped, so nothing they point to outside the folder gets into the
        // recording.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string relative = fs::relative(it->path(), pDir, ec).generic_string();
        if (ec || LeftOutOfSnapshot(relative)) continue;
        ReplayFile::DataFile file{relative, {}};
        std::string error;
        if (!Eng::AtomicFile::ReadAll(it->path().string(), file.bytes, error)) {
            pError = fmt::format("{} cannot be read: {}", it->path().string(), error);
            return false;
        }
        total += file.bytes.size();
        // Checked after the file is read but before it is added: total already includes it, while
        // pOut.size() does not, so exactly kMaxFiles files still pass. A relative path may have at
        // most 65535 bytes.
        if (relative.size() > 0xFFFF || pOut.size() >= ReplayFile::kMaxFiles || total > ReplayFile::kMaxFileBytes) {
            pError = fmt::format("the data folder holds more than a replay keeps ({} files, {} MiB)", ReplayFile::kMaxFiles,
                                 ReplayFile::kMaxFileBytes >> 20);
            return false;
        }
        pOut.push_back(std::move(file));
    }
    if (ec) {
        pError = fmt::format("{} cannot be listed: {}", pDir, ec.message());
        return false;
    }
    // Sorted by path, so that the same folder gives the same list whatever order it was walked in.
    std::sort(pOut.begin(), pOut.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return true;
}

bool RestoreDataFolder(const std::vector<ReplayFile::DataFile>& pFiles, const std::string& pDir, std::string& pError) {
    for (const ReplayFile::DataFile& file : pFiles) {
        // The paths come from the replay file, so each is checked before it is joined to pDir; an
        // absolute path or one with ".." could otherwise lead out of the folder.
        if (!ReplayFile::IsSafeRelativePath(file.path)) {
            pError = fmt::format("\"{}\" is no path inside the data folder", file.path);
            return false;
        }
        const fs::path target = fs::path(pDir) / file.path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // Write puts its reason into pError, which is then wrapped with the target's name. Files
        // restored before a failure stay where they are.
        if (ec || !Eng::AtomicFile::Write(target.string(), file.bytes, pError)) {
            if (ec) pError = ec.message();
            pError = fmt::format("{} cannot be written: {}", target.string(), pError);
            return false;
        }
    }
    return true;
}

// Identifies the scrambler keys without putting them into the recording: only a shortened hash
// goes into the header, to be compared at replay.
std::string KeysDigest() {
    const Lorq::MixKeyValues keys = Lorq::MixKeys::Current();
    // The fill character is cast to int so that it is formatted as a number; the line breaks keep
    // neighbouring values apart.
    return Sha1Hex(fmt::format("lorq-keys\n{}\n{}\n{}\n{}", static_cast<int>(keys.aesFillChar), keys.defaultPassword, keys.base64MixKey,
                               keys.saveFileKey))
        .substr(0, 16);
}

// ---- The session ----

ReplaySession::~ReplaySession() { Cleanup(); }

// Returns kGoOn when the session can start, else 1 after one line on stderr. The file, header and
// content are checked before a folder is made; a refusal after that leaves the folder to Cleanup,
// which the destructor calls.
int ReplaySession::PrepareReplay(const std::string& pFile, const std::string& pBundleDir, unsigned& pSeed) {
    auto refuse = [&](const std::string& pWhy) {
        std::fprintf(stderr, "fruit: cannot replay %s: %s\n", pFile.c_str(), pWhy.c_str());
        return 1;
    };
    const ReplayFile::ReadResult read = ReplayFile::Read(pFile, mReplay);
    if (read.fault != ReplayFile::Fault::None) return refuse(read.message);
    Header header;
    try {
        header = ParseHeader(mReplay.headerJson);
    } catch (const std::exception& e) {
        return refuse(fmt::format("its header is damaged: {}", e.what()));
    }
    const std::string content = ContentDigest(pBundleDir);
    if (header.contentDigest != content)
        return refuse(fmt::format("it was recorded on other game content (content {}, this build's {})", header.contentDigest.substr(0, 12),
                                  content.empty() ? std::string("unreadable") : content.substr(0, 12)));
    // The frame count is stored twice, in the header and as the tape's length. A difference, or a
    // count of zero or less, means the file cannot be played to its recorded end.
    if (header.result.frames <= 0 || static_cast<std::size_t>(header.result.frames) != mReplay.tape.frames.size())
        return refuse(fmt::format("it is damaged: {} frames where its header says {}", mReplay.tape.frames.size(), header.result.frames));

    // A folder of its own, so the player's data is never touched.
    std::string pattern = (fs::temp_directory_path() / "fruit-replay-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) return refuse(fmt::format("no temporary folder can be made in {}", fs::temp_directory_path().string()));
    mTempRoot = pattern;
    mDataDir = (fs::path(mTempRoot) / "data").string();
    std::error_code ec;
    fs::create_directories(mDataDir, ec);
    if (std::string error; !RestoreDataFolder(mReplay.files, mDataDir, error)) return refuse(error);
    Eng::Paths::SetPersistentDataPath(mDataDir);
    if (header.keysDigest != KeysDigest())
        return refuse("its saves were written with other scrambler keys (name the keys file it was recorded with in $LORQ_KEYS_FILE)");

    const std::string source = header.settings.at("source").get<std::string>();
    if (source == "built-in") {
        // Both ways to name a settings file must be cleared, or one set on this machine would
        // replace the built-in settings of the recording.
        unsetenv(Lorq::SettingManager::kEnvSettings);
        Lorq::SettingManager::UseSettingsFile("");
    } else {
        const std::string settings = (fs::path(mTempRoot) / "settings.json").string();
        std::string error;
        if (source == "file" && !Eng::AtomicFile::Write(settings, header.settings.at("text").get<std::string>(), error))
            return refuse(fmt::format("its settings cannot be written to {}: {}", settings, error));
        Lorq::SettingManager::UseSettingsFile(settings); // "unreadable": a file that is not there, as it was then
    }
    // A variable that was not set in the recording is removed rather than left as it is here.
    for (const char* name : kLocaleVariables) {
        const auto it = header.locale.find(name);
        if (it != header.locale.end() && it->is_string()) setenv(name, it->get<std::string>().c_str(), 1);
        else unsetenv(name);
    }
    pSeed = header.seed;
    mAutoplayRounds = header.autoplayRounds;
    mWindow = header.window;
    mStartUtcMillis = header.startUtcMillis;
    mTimeZoneOffset = header.timeZoneOffset;
    mFile = pFile;
    // The mode is set last, after every refusal, so a refused replay does not switch AfterBoot and
    // Finish into replay mode.
    mMode = Mode::Replay;
    return kGoOn;
}

int ReplaySession::PrepareRecording(const std::string& pFile, const std::string& pBundleDir, const std::string& pDataDir, unsigned pSeed,
                                    bool pWindow, int pAutoplayRounds) {
    // Found out now rather than after the session: the file is written where it is named.
    std::error_code ec;
    // Made absolute first, because a bare name such as "run.replay" has an empty parent path; this
    // way it stands for the current folder.
    const fs::path folder = fs::absolute(pFile, ec).parent_path();
    if (ec || !fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "fruit: cannot record into %s: %s is no folder this can write in\n", pFile.c_str(), folder.c_str());
        return 1;
    }
    mContentDigest = ContentDigest(pBundleDir);
    if (mContentDigest.empty()) {
        std::fprintf(stderr, "fruit: cannot record into %s: the bundles in %s cannot be read\n", pFile.c_str(), pBundleDir.c_str());
        return 1;
    }
    // The snapshot must be taken before the game changes its saves, since a replay starts from
    // these files.
    if (std::string error; !SnapshotDataFolder(pDataDir, mReplay.files, error)) {
        std::fprintf(stderr, "fruit: cannot record into %s: %s\n", pFile.c_str(), error.c_str());
        return 1;
    }
    mStartUtcMillis = Eng::WallClock::NowUtcMillis();
    // The offset that holds at the start instant; AfterBoot sets it for the run on both sides.
    mTimeZoneOffset = Eng::WallClock::LocalOffsetSeconds(mStartUtcMillis);
    Json locale = Json::object();
    for (const char* name : kLocaleVariables)
        if (const char* value = std::getenv(name)) locale[name] = value;
    Json header = {{"game", "fruit " LORQ_VERSION},
                   {"contentDigest", mContentDigest},
                   {"keysDigest", KeysDigest()},
                   {"seed", pSeed},
                   {"window", pWindow},
                   {"autoplayRounds", pAutoplayRounds},
                   {"startUtcMillis", mStartUtcMillis},
                   {"timeZoneOffset", mTimeZoneOffset},
                   {"locale", locale},
                   {"settings", SettingsInForce()}};
    // Still without "result", which ParseHeader demands; Finish adds it once the outcome is known.
    mReplay.headerJson = header.dump();
    mSeed = pSeed;
    mWindow = pWindow;
    mAutoplayRounds = pAutoplayRounds;
    mFile = pFile;
    mMode = Mode::Record;
    return kGoOn;
}

// Call this after a Prepare method and before the first frame, so that clock and input are in
// place for it. Without a recording or replay it changes nothing.
void ReplaySession::AfterBoot() {
    if (mMode == Mode::Off) return;
    // Wall-clock "now" moves on with the loop's clock from the recorded start, on both sides.
    Eng::WallClock::SetNow(mStartUtcMillis);
    Eng::WallClock::SetTimeZoneOffset(mTimeZoneOffset);
    // Ads end as they did in the recording: in a window the player closes them.
    Eng::AdSimulator::SetClosedByPlayer(mWindow);
    if (mMode == Mode::Record) mReplay.tape.StartRecording();
    else mReplay.tape.StartPlaying();
    // The input system gets a pointer into this object, so the session must stay alive and in
    // place until Finish takes the tape back.
    Eng::Input::SetTape(&mReplay.tape);
}

long long ReplaySession::replayFrames() const { return mMode == Mode::Replay ? static_cast<long long>(mReplay.tape.frames.size()) : 0; }

void ReplaySession::RunFrames(bool pWindow) {
    using Clock = std::chrono::steady_clock;
    if (mMode == Mode::Replay) {
        // Frame for frame as recorded; a window shows it at the pace it was played.
        const auto start = Clock::now();
        double at = 0;
        // Only a quit ends this loop, not the last recorded frame; replayFrames() gives the count
        // at which a replay is complete.
        while (!Eng::PlayerLoop::hasQuit()) {
            const double step = mReplay.tape.nextStep();
            Eng::PlayerLoop::RunFrame(step);
            at += step;
            // Waits for a point counted from the start, so late wake-ups do not add up: after
            // steps of 0.016 and 0.020 s the second wait ends 0.036 s after the start.
            if (pWindow)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
        }
        return;
    }
    if (mMode == Mode::Record && pWindow) {
        // The virtual clock, stepped by the wall-clock time between frames: a window plays as on
        // the real clock, and the steps are what the tape keeps.
        const auto period = std::chrono::microseconds(1000000 / std::max(1, Eng::Application::targetFrameRate));
        auto last = Clock::now();
        auto next = last;
        // The first frame has no measured time before it, so it gets a sixtieth of a second.
        double step = 1.0 / 60.0;
        while (!Eng::PlayerLoop::hasQuit()) {
            Eng::PlayerLoop::RunFrame(step);
            // The deadline moves by a fixed period, 16666 microseconds at 60 frames a second.
            // After a 50 ms frame it lies in the past, so the next frames run without a wait until
            // it is ahead again.
            next += period;
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            step = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        return;
    }
    // Runs without a session, and recordings without a window, use the application's own loop.
    Eng::Application::Run();
}

// Returns the exit code: 1 when the recording cannot be written or a complete replay ends
// differently, else 0. Call it while the game's objects still exist, because FieldSummary::Now
// reads the fruits on the field.
int ReplaySession::Finish(long long pFrames, std::FILE* pLines) {
    if (mMode == Mode::Off) return 0;
    Eng::Input::SetTape(nullptr);
    mReplay.tape.Stop();
    const FieldSummary summary = FieldSummary::Now(pFrames);
    if (mMode == Mode::Record) {
        // The header made before the run is parsed again and gets only its result added, so the
        // start values stay as they were taken.
        Json header = Json::parse(mReplay.headerJson);
        header["result"] = SummaryJson(summary);
        mReplay.headerJson = header.dump();
        if (std::string error; !mReplay.Write(mFile, error)) {
            std::fprintf(stderr, "fruit: the recording could not be written to %s: %s\n", mFile.c_str(), error.c_str());
            return 1;
        }
        std::fprintf(pLines, "fruit: recorded %lld frames into %s: %s\n", pFrames, mFile.c_str(), summary.Describe().c_str());
        return 0;
    }
    const FieldSummary recorded = ParseHeader(mReplay.headerJson).result;
    std::fprintf(pLines, "fruit: replay of %s ended after %lld frames: %s\n", mFile.c_str(), pFrames, summary.Describe().c_str());
    // A replay cut short cannot be compared with the recorded end, so it is reported but does not
    // count as a failure.
    if (pFrames < recorded.frames) {
        std::fprintf(stderr, "fruit: the replay was stopped at frame %lld of %lld\n", pFrames, recorded.frames);
        return 0;
    }
    if (summary == recorded) return 0;
    std::fprintf(stderr, "fruit: the replay ended otherwise than its recording, which ended with %s\n", recorded.Describe().c_str());
    return 1;
}

// May be called again: the cleared path makes a second call do nothing. Removal errors go into ec
// and are ignored, since the destructor must not throw.
void ReplaySession::Cleanup() {
    if (mTempRoot.empty()) return;
    std::error_code ec;
    fs::remove_all(mTempRoot, ec);
    mTempRoot.clear();
}

} // namespace Fruit
