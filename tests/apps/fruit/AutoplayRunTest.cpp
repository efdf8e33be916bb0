// The game end to end: the built fruit binary, headless, its bot on the real screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/ImageCodec.h"
#include "support/TestFiles.h"

#if defined(LORQ_FRUIT_PATH)

namespace {

namespace fs = std::filesystem;

class AutoplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fruit-autoplay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and tmpl holds the real path afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }

    int Run(const std::string& pArgs, const std::string& pData) {
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LORQ_FRUIT_PATH) + " --headless --data-dir " +
            (mDir / pData).string() + " " + pArgs + " >" + (mDir / "out").string() + " 2>" + (mDir / "err").string();
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    nlohmann::json Report(const char* pName) { return nlohmann::json::parse(LorqTest::ReadFile(mDir / pName)); }

    fs::path mDir;
};

// Two whole rounds: the report counts them, and the save file holds the rounds played and the
// best score; the same seed plays the same rounds again.
TEST_F(AutoplayRunTest, TwoRoundsReportAndSaveTheirResultsTheSameWayForOneSeed) {
    const std::string args = " --autoplay --rounds 2 --seed 7 --report ";
    ASSERT_EQ(Run(args + (mDir / "a.json").string(), "a"), 0) << LorqTest::ReadFile(mDir / "err");
    const auto report = Report("a.json");
    ASSERT_EQ(report["rounds"].size(), 2u);
    int best = 0, bombs = 0;
    for (const auto& r : report["rounds"]) {
        EXPECT_GT(r["score"].get<int>(), 0);
        EXPECT_GT(r["drops"].get<int>(), 0);
        EXPECT_GE(r["largest_kind"].get<int>(), 4);
        EXPECT_GT(r["game_seconds"].get<double>(), 1.0);
        best = std::max(best, r["score"].get<int>());
        bombs += r["bombs"].get<int>();
        EXPECT_GE(r["ads"].get<int>(), r["bombs"].get<int>()) << "every bomb is paid with a rewarded video";
    }
    EXPECT_GT(bombs, 0) << "the bot takes the bomb when the heap nears the line";
    EXPECT_EQ(report["summary"]["best_score"], best);
    EXPECT_GT(report["summary"]["frames_per_wall_second"].get<double>(), 0);
    EXPECT_NE(LorqTest::ReadFile(mDir / "out").find("autoplay 2 rounds"), std::string::npos);

    const auto save = nlohmann::json::parse(LorqTest::ReadFile(mDir / "a" / "ilcache" / "oir_lkl2.jss"));
    int played = -1;
    for (const auto& id : save["mGameData"]["mIdData"])
        if (id["id"] == 1) played = id["value"];
    EXPECT_EQ(played, 2);
    EXPECT_EQ(save["mAssetData"]["coin"]["all"], best) << "the best score is kept";

    // "--report json" puts the report alone on standard output, so it can be piped.
    ASSERT_EQ(Run(args + "json", "b"), 0);
    auto again = Report("out");
    for (auto* r : {&again, const_cast<nlohmann::json*>(&report)})
        for (const char* host : {"wall_seconds", "frames_per_wall_second", "peak_memory_kb"}) (*r)["summary"].erase(host);
    EXPECT_EQ(again, report);
}

// The first frames show the start window: its green button sits where the template puts it.
TEST_F(AutoplayRunTest, AScreenshotShowsTheStartWindow) {
    ASSERT_EQ(Run("--frames 30 --screenshot " + (mDir / "start.png").string(), "s"), 0) << LorqTest::ReadFile(mDir / "err");
    const std::string png = LorqTest::ReadFile(mDir / "start.png");
    Eng::DecodedImage image;
    std::string error;
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), image, error)) << error;
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    auto at = [&](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
    const std::uint8_t* button = at(300, 830); // the play button, below its label
    EXPECT_GT(button[1], button[0] + 40) << "green";
    EXPECT_GT(button[1], button[2] + 40);
    const std::uint8_t* dim = at(360, 1200); // the dimmed field below it
    EXPECT_LT(dim[0] + dim[1] + dim[2], 3 * 90);
}

} // namespace

#endif
