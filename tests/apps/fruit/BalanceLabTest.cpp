// Autoplay rounds spread over processes, and the picture of their distributions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "apps/fruit/BalanceLab.h"
#include "apps/fruit/ReportPlot.h"
#include "engine/render/ImageCodec.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class BalanceLabTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fruit-lab-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }

    // A stand-in for the game a job runs: a shell script that finds its --report and
    // --first-round and then does what pBody says.
    std::string Script(const std::string& pName, const std::string& pBody) {
        const fs::path path = mDir / pName;
        std::ofstream(path) << "#!/bin/sh\n"
                               "while [ $# -gt 0 ]; do\n"
                               "  case \"$1\" in --report) REPORT=$2;; --first-round) FIRST=$2;; --rounds) ROUNDS=$2;; esac; shift\n"
                               "done\n"
                            << pBody << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }

    fs::path mDir;
};

// What a job that does its work writes: its rounds, numbered as in the run.
const char* kGoodJob =
    "echo \"fruit: lab round 1 score 10\"\n"
    "N=$((FIRST + 1))\n"
    "printf '{\"seed\":3,\"rounds\":[{\"round\":%d,\"score\":10,\"drops\":5,\"merges\":2,\"largest_kind\":5,"
    "\"game_seconds\":12.5,\"bombs\":1,\"ads\":1}],\"summary\":{\"frames\":100,\"wall_seconds\":0.5,"
    "\"peak_memory_kb\":2000}}' $N > \"$REPORT\"";

// A job that fails in any way fails the run with one line that names it and says how, and the
// other jobs are stopped; the run's own data folder is left as it was.
TEST_F(BalanceLabTest, AFailingJobFailsTheRunNamingTheJob) {
    struct Case {
        const char* name;
        std::string body;
        const char* says;
    };
    const std::string good = kGoodJob;
    const Case cases[] = {
        {"exit", "[ \"$FIRST\" = 1 ] && exit 4\n" + good, "job 2 (rounds 2-2, pid "},
        {"killed", "[ \"$FIRST\" = 1 ] && kill -KILL $$\n" + good, "was killed by signal 9"},
        {"no-report", "[ \"$FIRST\" = 1 ] && exit 0\n" + good, "its report"},
        {"garbage", good + "\nif [ \"$FIRST\" = 1 ]; then echo '{\"seed\":3,' > \"$REPORT\"; fi", "cannot be used"},
        {"other-rounds", good + "\nif [ \"$FIRST\" = 1 ]; then sed -i 's/\"round\":2/\"round\":7/' \"$REPORT\"; fi",
         "starts at round 7, not 2"},
        {"slow-sibling", "[ \"$FIRST\" = 0 ] && exec sleep 60\n[ \"$FIRST\" = 1 ] && exit 1\n" + good, "exited with status 1"},
    };
    fs::create_directories(mDir / "data");
    std::ofstream(mDir / "data" / "prefs.json") << "{\"kept\":1}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fruit::BalanceLab lab({.program = Script(c.name, c.body),
                               .rounds = 3,
                               .jobs = 3,
                               .seed = 3,
                               .dataDir = (mDir / "data").string(),
                               .workDir = mDir.string(),
                               .progress = nullptr});
        Fruit::AutoplayReport report;
        EXPECT_FALSE(lab.Run(report));
        EXPECT_NE(lab.failure().find(c.says), std::string::npos) << lab.failure();
        EXPECT_EQ(lab.failure().find('\n'), std::string::npos) << "one line";
        EXPECT_TRUE(report.rounds.empty());
    }
    EXPECT_EQ(LorqTest::ReadFile(mDir / "data" / "prefs.json"), "{\"kept\":1}");

    // The same stand-in, every job well: the rounds joined in order, the jobs' folders gone.
    Fruit::BalanceLab lab(
        {.program = Script("good", good), .rounds = 3, .jobs = 3, .seed = 3, .workDir = mDir.string(), .progress = nullptr});
    Fruit::AutoplayReport report;
    ASSERT_TRUE(lab.Run(report)) << lab.failure();
    ASSERT_EQ(report.rounds.size(), 3u);
    EXPECT_EQ(report.frames, 300);
    EXPECT_EQ(report.peakMemoryKb, 2000);
    EXPECT_EQ(nlohmann::json::parse(report.ToJson())["rounds"][2]["round"], 3);
    int labFolders = 0;
    for (const auto& entry : fs::directory_iterator(mDir)) labFolders += entry.path().filename().string().rfind("fruit-lab-", 0) == 0;
    EXPECT_EQ(labFolders, 6) << "the failed runs' folders are kept for their logs, the good run's is removed";
}

// The picture, of no rounds, one round and a spread of rounds: a PNG of the stated size that
// decodes, and an SVG of that size whose every element is closed.
TEST_F(BalanceLabTest, ThePlotIsAPictureOfItsSizeForAnyReport) {
    Fruit::AutoplayReport none, one, many;
    one.rounds.push_back({.score = 420, .drops = 30, .merges = 12, .largestKind = 6, .gameSeconds = 61.5, .bombs = 2, .ads = 3});
    for (int i = 0; i < 200; ++i)
        many.rounds.push_back({.score = 300 + (i * 37) % 900,
                               .drops = 20 + (i * 13) % 50,
                               .largestKind = 4 + i % 7,
                               .gameSeconds = 30 + (i * 7) % 80 * 0.7,
                               .bombs = i % 10,
                               .ads = i % 5});
    for (const auto* report : {&none, &one, &many}) {
        std::string error;
        const std::string png = Fruit::ReportPlot::Png(*report, error);
        ASSERT_FALSE(png.empty()) << error;
        Eng::DecodedImage image;
        ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), image, error)) << error;
        EXPECT_EQ(image.width, Fruit::ReportPlot::kWidth);
        EXPECT_EQ(image.height, Fruit::ReportPlot::kHeight);

        const std::string svg = Fruit::ReportPlot::Svg(*report);
        EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1500\" height=\"980\"", 0), 0u);
        EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
        std::size_t opened = 0, closed = 0;
        for (std::size_t at = 0; (at = svg.find("<text", at)) != std::string::npos; ++at) ++opened;
        for (std::size_t at = 0; (at = svg.find("</text>", at)) != std::string::npos; ++at) ++closed;
        EXPECT_EQ(opened, closed);
        EXPECT_GT(opened, 30u) << "titles, axes and counts";
    }
    std::string error;
    EXPECT_FALSE(Fruit::ReportPlot::Write(many, (mDir / "plot.gif").string(), error));
    EXPECT_NE(error.find("end it in .png or .svg"), std::string::npos);
    EXPECT_FALSE(fs::exists(mDir / "plot.gif"));
    ASSERT_TRUE(Fruit::ReportPlot::Write(many, (mDir / "plot.SVG").string(), error)) << error;
}

#if defined(LORQ_FRUIT_PATH)
int RunFruit(const fs::path& pDir, const std::string& pArgs, const std::string& pOut) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LORQ_FRUIT_PATH) + " --headless --autoplay " +
        pArgs + " >" + (pDir / (pOut + ".out")).string() + " 2>" + (pDir / (pOut + ".err")).string();
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Four rounds over two processes are the four rounds of one process: the same rounds in the same
// order with the same numbers. Only what describes the processes differs: the frames (each job
// also starts the game), the wall time and the peak memory.
TEST_F(BalanceLabTest, TheJoinedReportOfTwoJobsIsTheReportOfOneProcess) {
    const std::string common = "--rounds 4 --seed 11 --data-dir " + (mDir / "data").string() + " ";
    ASSERT_EQ(RunFruit(mDir, common + "--report " + (mDir / "one.json").string(), "one"), 0) << LorqTest::ReadFile(mDir / "one.err");
    fs::remove_all(mDir / "data");
    ASSERT_EQ(
        RunFruit(mDir, common + "--jobs 2 --report " + (mDir / "two.json").string() + " --plot " + (mDir / "two.png").string(), "two"), 0)
        << LorqTest::ReadFile(mDir / "two.err");

    auto one = nlohmann::json::parse(LorqTest::ReadFile(mDir / "one.json"));
    auto two = nlohmann::json::parse(LorqTest::ReadFile(mDir / "two.json"));
    for (auto* r : {&one, &two})
        for (const char* host : {"frames", "wall_seconds", "frames_per_wall_second", "peak_memory_kb"}) (*r)["summary"].erase(host);
    EXPECT_EQ(two, one);
    EXPECT_EQ(one["rounds"].size(), 4u);
    const std::string out = LorqTest::ReadFile(mDir / "two.out");
    EXPECT_NE(out.find("fruit: balance lab: 4 of 4 rounds over 2 jobs"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay 4 rounds, seed 11"), std::string::npos) << out;

    const std::string png = LorqTest::ReadFile(mDir / "two.png");
    Eng::DecodedImage image;
    std::string error;
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), image, error)) << error;
    EXPECT_EQ(image.width, Fruit::ReportPlot::kWidth);
    EXPECT_FALSE(fs::exists(mDir / "data" / "ilcache")) << "the jobs played on copies of the data folder";
}
#endif

} // namespace
