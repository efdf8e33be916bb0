// Replays: a round played through the window's own events plays again headless to the same field;
// the fruit binary records and replays whole rounds without touching the player's data; files it
// cannot trust are refused with one line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "apps/fruit/FocusPause.h"
#include "apps/fruit/Replay.h"
#include "apps/fruit/ReplayFile.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/WallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputTape.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/WindowRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/util/RandomTool.h"
#include "game/FightModel.h"
#include "game/GameApp.h"
#include "game/PauseController.h"
#include "game/StartController.h"
#include "support/GameField.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace ZK::Fruit::Vimble;

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "fruit-replay-test-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        path = pattern;
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Both sides of a replay start alike: the same seed and wall clock, ads closed by the player as
// in a window, and the tape on Input before the first frame.
void StartTape(Eng::InputTape& pTape, bool pRecord) {
    Lorq::RandomTool::Seed(11);
    Eng::WallClock::SetNow(1767139200000); // 2025-12-31 00:00 UTC
    Eng::WallClock::SetTimeZoneOffset(3600);
    Eng::AdSimulator::SetClosedByPlayer(true);
    if (pRecord) pTape.StartRecording();
    else pTape.StartPlaying();
    Eng::Input::SetTape(&pTape);
}

void StopTape(Eng::InputTape& pTape) {
    pTape.Stop();
    Eng::Input::SetTape(nullptr);
    Eng::AdSimulator::SetClosedByPlayer(std::nullopt);
    Eng::WallClock::ResetToSystem();
}

// The desktop's events for the game's window, at layout points (pixels, y up).
class WindowHand {
public:
    WindowHand(Eng::WindowRenderer* pWindow, LorqTest::GameField& pGame) : mWindow(pWindow), mGame(pGame) {}

    SDL_FPoint InWindow(Eng::Vector2 pAt) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(mWindow->window(), &w, &h);
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        return {(w - 720 * scale) / 2 + pAt.x * scale, (h - 1280 * scale) / 2 + (1280 - pAt.y) * scale};
    }
    void Mouse(Uint32 pType, Eng::Vector2 pAt) {
        const SDL_FPoint at = InWindow(pAt);
        SDL_Event e{};
        e.type = pType;
        if (pType == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(mWindow->window());
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.windowID = SDL_GetWindowID(mWindow->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = pType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Finger(Uint32 pType, Eng::Vector2 pAt) {
        const SDL_FPoint at = InWindow(pAt);
        int w = 0, h = 0;
        SDL_GetWindowSize(mWindow->window(), &w, &h);
        SDL_Event e{};
        e.type = pType;
        e.tfinger.windowID = SDL_GetWindowID(mWindow->window());
        e.tfinger.fingerId = 5;
        e.tfinger.x = at.x / static_cast<float>(w);
        e.tfinger.y = at.y / static_cast<float>(h);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Focus(bool pGained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(mWindow->window());
        e.window.event = pGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Takes a fruit at world x pFrom, drags it to pTo and lets it go, by mouse or finger.
    void Drop(bool pTouch, float pFrom, float pTo) {
        const Uint32 down = pTouch ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN, move = pTouch ? SDL_FINGERMOTION : SDL_MOUSEMOTION,
                     up = pTouch ? SDL_FINGERUP : SDL_MOUSEBUTTONUP;
        auto send = [&](Uint32 pType, float pX) { pTouch ? Finger(pType, mGame.ScreenAt(pX)) : Mouse(pType, mGame.ScreenAt(pX)); };
        send(down, pFrom);
        mGame.host().Frame(2);
        for (int i = 1; i <= 4; ++i) {
            send(move, pFrom + (pTo - pFrom) * static_cast<float>(i) / 4);
            mGame.host().Frame();
        }
        send(up, pTo);
        mGame.host().AdvanceGame(0.6f);
    }

private:
    Eng::WindowRenderer* mWindow;
    LorqTest::GameField& mGame;
};

// A round played in the desktop window, through SDL's own queue (mouse and touch drops, the
// focus lost with a fruit in the air and back), recorded on the tape, written and read back as
// a replay file, and played again headless from a copy of the data folder as it was at the
// start: the same fruits of the same kinds end at exactly the same places, with the same score.
TEST(ReplayTest, ARoundPlayedInTheWindowReplaysHeadlessToTheSameField) {
    TempDir dir;
    Fruit::ReplayFile recorded;
    Fruit::FieldSummary played;
    {
        Fruit::FocusPause focus;
        std::string error;
        LorqTest::GameField game({.warmPools = false,
                                  .beforeLaunch =
                                      [&](const fs::path& pData) {
                                          EXPECT_TRUE(Fruit::SnapshotDataFolder(pData.string(), recorded.files, error)) << error;
                                          focus.Attach();
                                          StartTape(recorded.tape, true);
                                      },
                                  .openWindow = true});
        Eng::WindowRenderer* window = Eng::WindowRenderer::current();
        if (!window) {
            StopTape(recorded.tape);
            GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
        }
        WindowHand hand(window, game);
        game.host().Frame(30);
        auto* start = Lorq::TovlinApp::UI()->Find<StartController>();
        ASSERT_TRUE(start && start->IsShowed());
        const auto c = start->GetComp<Eng::GameObject>("startBtn")->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        const Eng::Vector2 button{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        hand.Mouse(SDL_MOUSEBUTTONDOWN, button);
        game.host().Frame(2);
        hand.Mouse(SDL_MOUSEBUTTONUP, button);
        game.host().AdvanceGame(1.0f);
        ASSERT_EQ(GameApp::state, GameState::Ready);

        const float drops[][2] = {{-2.0f, -1.2f}, {1.5f, 1.0f}, {0.0f, -0.6f}, {-1.0f, 0.8f}, {2.0f, 1.6f}, {0.5f, 0.2f}};
        for (int i = 0; i < 6; ++i) {
            hand.Drop(i % 2 == 1, drops[i][0], drops[i][1]);
            if (i == 3) {
                // Away with the next fruit in the air: the replay must stand still just as long.
                hand.Mouse(SDL_MOUSEBUTTONDOWN, game.ScreenAt(0.3f));
                game.host().Frame(2);
                hand.Mouse(SDL_MOUSEBUTTONUP, game.ScreenAt(0.3f));
                game.host().Frame(4);
                hand.Focus(false);
                game.host().Frame(40);
                ASSERT_TRUE(focus.holding());
                hand.Focus(true);
                game.host().AdvanceGame(0.6f);
            }
        }
        game.host().AdvanceGame(3.0f); // the heap settles
        EXPECT_FALSE(focus.holding());
        played = Fruit::FieldSummary::Now(static_cast<long long>(recorded.tape.frames.size()));
        StopTape(recorded.tape);
        focus.Detach();
    }
    ASSERT_GE(played.fruits, 3) << played.Describe();
    EXPECT_GT(played.score, 0) << "fruits merged: " << played.Describe();
    const auto isFocus = [](const Eng::InputEvent& e) { return e.type == Eng::InputEvent::Type::Focus; };
    EXPECT_EQ(std::count_if(recorded.tape.events.begin(), recorded.tape.events.end(), isFocus), 2) << "the focus went and came back";

    // Through the file format and back, as `fruit --replay` reads it.
    recorded.headerJson = "{}";
    std::string error;
    ASSERT_TRUE(recorded.Write((dir.path / "round.lqrp").string(), error)) << error;
    Fruit::ReplayFile replay;
    ASSERT_EQ(Fruit::ReplayFile::Read((dir.path / "round.lqrp").string(), replay).fault, Fruit::ReplayFile::Fault::None);
    ASSERT_EQ(replay.tape.frames.size(), recorded.tape.frames.size());

    const fs::path data = dir.path / "data";
    ASSERT_TRUE(Fruit::RestoreDataFolder(replay.files, data.string(), error)) << error;
    Fruit::FieldSummary replayed;
    {
        Fruit::FocusPause focus;
        LorqTest::GameField game({.warmPools = false, .persistentDir = data, .beforeLaunch = [&](const fs::path&) {
                                      focus.Attach();
                                      StartTape(replay.tape, false);
                                  }});
        while (!replay.tape.finished()) Eng::PlayerLoop::RunFrame(replay.tape.nextStep());
        replayed = Fruit::FieldSummary::Now(static_cast<long long>(replay.tape.frames.size()));
        StopTape(replay.tape);
        focus.Detach();
    }
    EXPECT_EQ(replayed.Describe(), played.Describe());
}

// ---- The fruit binary ----

#if defined(LORQ_FRUIT_PATH)

struct RunResult {
    int exit = -1;
    std::string out, err;
};

RunResult RunFruit(const fs::path& pDir, const std::string& pArgs) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LORQ_FRUIT_PATH) + " --headless " + pArgs + " >" +
        (pDir / "out").string() + " 2>" + (pDir / "err").string();
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, LorqTest::ReadFile(pDir / "out"), LorqTest::ReadFile(pDir / "err")};
}

// What the line after "<pLead>" says the run ended with.
std::string EndOf(const std::string& pOut, const std::string& pLead) {
    std::smatch m;
    if (!std::regex_search(pOut, m, std::regex(pLead + ".* (\\d+) frames.*: (score .*)"))) return "";
    return m[1].str() + " frames, " + m[2].str();
}

std::map<std::string, std::string> FilesOf(const fs::path& pDir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(pDir))
        if (e.is_regular_file() && e.path().filename() != ".lock")
            files[fs::relative(e.path(), pDir).string()] = LorqTest::ReadFile(e.path());
    return files;
}

// A bot round recorded on a data folder with a save of an earlier round, with settings of its own,
// plays again to the same end from that save and those settings, in a folder of its own: the
// player's data folder is left as it was.
TEST(ReplayRunTest, AnAutoplayRoundRecordedOnASaveReplaysToTheSameEndAndLeavesTheDataAlone) {
    TempDir dir;
    const fs::path data = dir.path / "data", file = dir.path / "bot.lqrp";
    const auto earlier = RunFruit(dir.path, "--autoplay --rounds 1 --seed 3 --data-dir " + data.string());
    ASSERT_EQ(earlier.exit, 0) << earlier.err;

    // Settings of its own (short ads that close early, a load with no fill), gone by the replay.
    auto settings = nlohmann::json::parse(LorqTest::ReadFile(fs::path(LORQ_SOURCE_DIR) / "content/resources/VelqorSetting.json"));
    settings["adSimulator"]["showSeconds"] = 2;
    settings["adSimulator"]["loads"] = {"no_fill", "fill"};
    settings["adSimulator"]["shows"] = {"closed_early", "watch", "closed_early"};
    std::ofstream(dir.path / "settings.json") << settings.dump();
    const auto record = RunFruit(dir.path,
                                 "--autoplay --rounds 1 --seed 8 --data-dir " + data.string() + " --settings " +
                                     (dir.path / "settings.json").string() + " --record " + file.string());
    ASSERT_EQ(record.exit, 0) << record.err;
    fs::remove(dir.path / "settings.json");
    const std::string recordedEnd = EndOf(record.out, "fruit: recorded");
    ASSERT_FALSE(recordedEnd.empty()) << record.out;

    const auto before = FilesOf(data);
    const auto replay = RunFruit(dir.path, "--replay " + file.string());
    ASSERT_EQ(replay.exit, 0) << replay.err;
    EXPECT_EQ(EndOf(replay.out, "fruit: replay of"), recordedEnd) << replay.out << replay.err;
    // It started from the same save: the board line (new or returning player, day, login days) agrees.
    auto boardOf = [](const std::string& pOut) { return pOut.substr(0, pOut.find('\n')); };
    EXPECT_NE(boardOf(record.out).find("player returning"), std::string::npos) << record.out;
    EXPECT_EQ(boardOf(replay.out), boardOf(record.out));
    EXPECT_EQ(FilesOf(data), before) << "the replay played in a folder of its own";
}

// Files a replay cannot trust, flags it does not take and a recording that could not be kept: one
// line that says why, a non-zero exit, and no game started.
TEST(ReplayRunTest, FilesItCannotTrustAreRefusedWithOneLine) {
    TempDir dir;
    const fs::path good = dir.path / "good.lqrp";
    const auto record = RunFruit(dir.path,
                                 "--frames 90 --seed 2 --data-dir " + (dir.path / "data").string() + " --record " + good.string());
    ASSERT_EQ(record.exit, 0) << record.err;
    const std::string bytes = LorqTest::ReadFile(good);
    ASSERT_GT(bytes.size(), 100u);

    auto write = [&](const char* pName, const std::string& pBytes) {
        std::ofstream(dir.path / pName, std::ios::binary) << pBytes;
        return (dir.path / pName).string();
    };
    auto withHeader = [&](const std::function<void(nlohmann::ordered_json&)>& pChange) {
        Fruit::ReplayFile file;
        EXPECT_EQ(Fruit::ReplayFile::Decode(bytes, file).fault, Fruit::ReplayFile::Fault::None);
        auto header = nlohmann::ordered_json::parse(file.headerJson);
        pChange(header);
        file.headerJson = header.dump();
        return file.Encode();
    };
    std::string newer = bytes;
    newer[4] = static_cast<char>(Fruit::ReplayFile::kVersion + 1);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x20;

    struct Case {
        const char* what;
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"another content digest",
         "--replay " + write("other.lqrp", withHeader([](auto& h) { h["contentDigest"] = std::string(40, 'a'); })),
         "recorded on other game content"},
        {"a newer format", "--replay " + write("newer.lqrp", newer), "made by a newer game (format 2"},
        {"a truncated file", "--replay " + write("short.lqrp", bytes.substr(0, bytes.size() - 30)), "it is truncated"},
        {"a damaged byte", "--replay " + write("flipped.lqrp", flipped), "it is damaged"},
        {"no replay at all", "--replay " + write("text.lqrp", "hello, not a replay\n"), "it is not a replay"},
        {"a missing file", "--replay " + (dir.path / "absent.lqrp").string(), "cannot replay"},
        {"other scrambler keys", "--replay " + write("keys.lqrp", withHeader([](auto& h) { h["keysDigest"] = "0123456789abcdef"; })),
         "other scrambler keys"},
        {"a seed besides the file", "--replay " + good.string() + " --seed 4", "it takes no --seed"},
        {"a recording into no folder",
         "--frames 10 --data-dir " + (dir.path / "data").string() + " --record " + (dir.path / "no" / "x.lqrp").string(),
         "is no folder this can write in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = RunFruit(dir.path, c.args);
        EXPECT_NE(run.exit, 0);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "") << "no game started";
    }
    // The good file still plays.
    const auto replay = RunFruit(dir.path, "--replay " + good.string());
    EXPECT_EQ(replay.exit, 0) << replay.err;
    EXPECT_EQ(EndOf(replay.out, "fruit: replay of"), EndOf(record.out, "fruit: recorded"));
}

#endif

// Cut short at every length or with any one byte changed, a replay file never reads as good;
// a data file that names a place outside the data folder is refused before anything is written.
TEST(ReplayFileTest, EveryTruncationAndEveryChangedByteIsCaught) {
    Fruit::ReplayFile file;
    file.headerJson = R"({"seed":1})";
    file.files = {{"prefs.json", "{\"a\":1}"}, {"ilcache/oir_lkl2.jss", "{}"}};
    file.tape.frames = {{1.0 / 60, 0, 2}, {1.0 / 60, 2, 0}, {0.25, 2, 1}};
    file.tape.events = {{Eng::InputEvent::Type::PointerDown, {10, 20}, 0, ""},
                        {Eng::InputEvent::Type::Text, {}, 0, "é"},
                        {Eng::InputEvent::Type::Focus, {}, 1, ""}};
    const std::string bytes = file.Encode();
    Fruit::ReplayFile back;
    ASSERT_EQ(Fruit::ReplayFile::Decode(bytes, back).fault, Fruit::ReplayFile::Fault::None);
    ASSERT_EQ(back.Encode(), bytes);
    EXPECT_EQ(back.tape.events[1].text, "é");
    EXPECT_EQ(back.tape.frames[2].step, 0.25);

    for (std::size_t size = 0; size < bytes.size(); ++size)
        ASSERT_NE(Fruit::ReplayFile::Decode(bytes.substr(0, size), back).fault, Fruit::ReplayFile::Fault::None) << size << " bytes";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] ^= 0x01;
        ASSERT_NE(Fruit::ReplayFile::Decode(changed, back).fault, Fruit::ReplayFile::Fault::None) << "byte " << at;
    }

    for (const char* path : {"../outside", "/etc/passwd", "ilcache/../../x", "a//b", "./prefs.json", ""}) {
        SCOPED_TRACE(path);
        Fruit::ReplayFile hostile = file;
        hostile.files = {{path, "x"}};
        const auto read = Fruit::ReplayFile::Decode(hostile.Encode(), back);
        EXPECT_EQ(read.fault, Fruit::ReplayFile::Fault::Corrupt);
        EXPECT_NE(read.message.find("leaves the data folder"), std::string::npos) << read.message;
    }
}

} // namespace
