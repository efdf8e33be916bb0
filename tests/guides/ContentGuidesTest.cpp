// The guides of content/README.md, followed as written: their steps are read from the README
// itself (each "<!-- guide-...: ... -->" line and the block after it), carried out on a copy of
// content/, built with the real lorq-tool and played on the real game. A guide whose steps stop
// working fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/MenuController.h"
#include "guides/HowToController.h"
#include "support/GameField.h"
#include "support/TestFiles.h"
#include "support/TestPng.h"

#if defined(LORQ_TOOL_PATH) && defined(LORQ_SOURCE_DIR)

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace ZK::Fruit::Vimble;

// One marker line with the block that follows it. How args reads depends on kind: a path under
// content/ for most, a path under the source folder for code, and a path, a space and a child's
// name for add-child.
struct Step {
    std::string kind; // write, picture, code, add-child, add-control, code-lines, replace-component
    std::string args;
    std::string block; // the fenced block after the marker, if any
};

// The steps of the README section that starts with pHeading, in order.
std::vector<Step> GuideSteps(const std::string& pHeading) {
    std::istringstream in(LorqTest::ReadFile(fs::path(LORQ_SOURCE_DIR) / "content" / "README.md"));
    std::vector<Step> steps;
    bool inGuide = false, inBlock = false;
    for (std::string line; std::getline(in, line);) {
        // Only an exact match of the heading opens the section, and the next "## " line closes it.
        // Deeper headings such as "### " don't match the prefix, so they stay inside the guide.
        if (line.rfind("## ", 0) == 0) inGuide = line == pHeading;
        if (!inGuide) continue;
        if (inBlock) {
            // Each line keeps its newline, so a block ends as a text file does. The code step
            // compares block and file byte for byte and depends on that.
            if (line.rfind("```", 0) == 0) inBlock = false;
            else steps.back().block += line + "\n";
            continue;
        }
        if (line.rfind("<!-- guide-", 0) == 0) {
            // The prefix is 11 characters long, so the kind runs from there to the colon and the
            // args from two past it. In "<!-- guide-write: a.txt -->" the colon is at 16 and "
            // -->" at 23: the kind is 5 characters from 11, "write", and the args 5 characters
            // from 18, "a.txt".
            const std::size_t colon = line.find(':'), end = line.rfind(" -->");
            steps.push_back({line.substr(11, colon - 11), line.substr(colon + 2, end - colon - 2), ""});
        } else if (line.rfind("```", 0) == 0 && !steps.empty() && steps.back().block.empty()) {
            // Just the first block after a marker belongs to its step; once that has text, further
            // fences up to the next marker are passed over as plain README prose.
            inBlock = true;
        }
    }
    return steps;
}

Json ReadJson(const fs::path& pPath) { return Json::parse(LorqTest::ReadFile(pPath)); }
// The stream is a temporary that closes at the end of the statement, so a later step or the tool
// reads the complete file. The ordered Json type keeps the keys in the order they were read.
void WriteJson(const fs::path& pPath, const Json& pJson) { std::ofstream(pPath) << pJson.dump(1); }

// Looks at direct children only and returns the first match. The pointer leads into pNode, so a
// change made through it lands in the caller's document, which must outlive it.
Json* ChildNamed(Json& pNode, const std::string& pName) {
    for (Json& child : pNode["children"])
        if (child.value("name", "") == pName) return &child;
    return nullptr;
}

// Each test works on its own copy of content/, so the guides can edit files without touching the
// source tree. The order is fixed: Follow edits the copy, Build turns it into bundles, and then a
// GameField starts on bundles().
class ContentGuidesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-guides-XXXXXX").string();
        // mkdtemp replaces the six X's in place, hence the writable string; the folder's real name
        // is known only after the call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        fs::copy(fs::path(LORQ_SOURCE_DIR) / "content", content(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(mDir); }

    fs::path content() const { return mDir / "content"; }
    fs::path bundles() const { return mDir / "res"; }

    // Carries out the guide's file steps; returns the blocks of its code-lines steps.
    std::vector<std::string> Follow(const std::string& pHeading) {
        std::vector<std::string> codeLines;
        const std::vector<Step> steps = GuideSteps(pHeading);
        // EXPECT rather than ASSERT throughout: a fatal assertion returns without a value, which a
        // function returning a vector can't do. A failed step is therefore reported and the later
        // ones still run.
        EXPECT_FALSE(steps.empty()) << pHeading;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.kind + ": " + s.args);
            if (s.kind == "write") {
                // An ofstream creates the file but not its folders, and a guide may start a new
                // module folder.
                fs::create_directories((content() / s.args).parent_path());
                std::ofstream(content() / s.args) << s.block;
            } else if (s.kind == "picture") {
                std::ofstream(content() / s.args, std::ios::binary) << LorqTest::SolidPng(240, 240, 0xE8583CFFu);
            } else if (s.kind == "code") {
                // This step writes nothing. It holds the README's listing against the source file
                // named in args, so a change to either one alone fails.
                EXPECT_EQ(s.block, LorqTest::ReadFile(fs::path(LORQ_SOURCE_DIR) / s.args)) << "the guide shows the code the test compiles";
            } else if (s.kind == "code-lines") {
                codeLines.push_back(s.block);
            } else if (s.kind == "add-child") {
                // Splits at the first space, so the child's name may contain spaces but the path
                // may not.
                const std::size_t space = s.args.find(' ');
                const fs::path file = content() / s.args.substr(0, space);
                Json root = ReadJson(file);
                Json* parent = ChildNamed(root, s.args.substr(space + 1));
                EXPECT_NE(parent, nullptr);
                // parent points into root, so the new child is part of what is written back below.
                if (parent) (*parent)["children"].push_back(Json::parse(s.block));
                WriteJson(file, root);
            } else if (s.kind == "add-control") {
                Json root = ReadJson(content() / s.args);
                bool added = false;
                for (Json& c : root["components"])
                    if (c.value("type", "") == "GUIUniversalComp") {
                        c["resources"]["componentItems"].push_back(Json::parse(s.block));
                        added = true;
                    }
                EXPECT_TRUE(added);
                WriteJson(content() / s.args, root);
            } else if (s.kind == "replace-component") {
                Json root = ReadJson(content() / s.args);
                const Json replacement = Json::parse(s.block);
                bool replaced = false;
                // The whole component is swapped, not merged: a field the guide's block leaves out
                // is gone from the template afterwards.
                for (Json& c : root["components"])
                    if (c.value("type", "") == replacement.value("type", "")) c = replacement, replaced = true;
                EXPECT_TRUE(replaced) << replacement.dump();
                WriteJson(content() / s.args, root);
            } else {
                // A kind added to the README without a branch here fails instead of being skipped
                // unnoticed.
                ADD_FAILURE() << "a step the test does not know";
            }
        }
        return codeLines;
    }

    // The guide's last step: the real tool draws, synthesises and packs the folder.
    void Build() {
        // generate comes first because the bundles are packed from the folder it fills.
        for (const std::string& args :
             {"content generate '" + content().string() + "'", "bundle build '" + content().string() + "' '" + bundles().string() + "'"}) {
            // The quotes keep paths with spaces in one piece. Both output streams go to one file,
            // which each command overwrites, so a failure prints the output of the command that
            // failed.
            const std::string cmd = "'" LORQ_TOOL_PATH "' " + args + " >'" + (mDir / "out").string() + "' 2>&1";
            const int raw = std::system(cmd.c_str());
            // std::system returns a wait status, not the exit code: a tool that exits with 1 gives
            // 256 on Linux. A tool ended by a signal fails the first half of the test.
            ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << args << "\n" << LorqTest::ReadFile(mDir / "out");
        }
    }

    fs::path mDir;
};

TEST_F(ContentGuidesTest, AddAWindow) {
    const std::vector<std::string> code = Follow("## Guide: add a window");
    // A fatal failure inside Build leaves only Build; this wrapper ends the test too, before a
    // game starts on incomplete bundles.
    ASSERT_NO_FATAL_FAILURE(Build());
    // The lines the guide adds to MenuController::OnUIInit, run here on the real menu.
    ASSERT_EQ(code.size(), 1u);
    // The README's lines can't be compiled from here, so their text is checked for the two calls
    // that the test makes itself further down.
    EXPECT_NE(code[0].find("GetComp<Eng::GameObject>(\"helpBtn\")"), std::string::npos);
    EXPECT_NE(code[0].find("onSingleClick.Add(&OpenHowTo)"), std::string::npos);

    LorqTest::GameField game({.warmPools = false, .bundles = bundles()});
    LorqTest::TestHost& host = game.host();
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    ui->Open<MenuController>();
    host.Frame(40);
    auto* menu = ui->Find<MenuController>();
    ASSERT_TRUE(menu && menu->IsShowed());
    Eng::GameObject* help = menu->GetComp<Eng::GameObject>("helpBtn");
    ASSERT_NE(help, nullptr) << "the menu names the new button";
    Lorq::UClickListener::Get(help)->onSingleClick.Add(&OpenHowTo);

    const fs::path without = fs::path(LORQ_TEST_OUTPUT_DIR) / "guide-menu.png";
    const fs::path with = fs::path(LORQ_TEST_OUTPUT_DIR) / "guide-howto.png";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(without.string()));
    auto tap = [&](Eng::GameObject* pGo) {
        const auto c = pGo->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        // 20 frames of 1/60 s are 0.33 s, just over that limit.
        host.Frame(20); // presses closer than 0.3 s are one click
        host.Tap((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    };
    tap(help);
    host.Frame(40);
    auto* howTo = ui->Find<HowToController>();
    ASSERT_TRUE(howTo && howTo->IsShowed()) << "the button opens the new window";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(with.string()));
    // Compares the PNG files' bytes: the window must have changed the picture, not merely count as
    // shown.
    EXPECT_NE(LorqTest::ReadFile(with), LorqTest::ReadFile(without));
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();

    Eng::GameObject* ok = howTo->GetComp<Eng::GameObject>("okBtn");
    ASSERT_NE(ok, nullptr);
    tap(ok);
    host.Frame(40);
    EXPECT_FALSE(howTo->IsShowed()) << "OK closes it";
}

TEST_F(ContentGuidesTest, ChangeAFruit) {
    Follow("## Guide: change a fruit");
    ASSERT_NO_FATAL_FAILURE(Build());
    LorqTest::GameField game({.bundles = bundles()});
    game.StartRound();
    FruitItem* a = game.Spawn(3, {-1, 0, 0});
    // The centres start about 2.02 units apart, more than the 1.4 at which two circles of radius
    // 0.7 touch, so nothing merges before b is pushed.
    FruitItem* b = game.Spawn(3, {1, 0.3f, 0});
    ASSERT_TRUE(a && b);
    auto* circle = a->gameObject()->GetComponent<Eng::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 0.7f);
    auto* look = a->gameObject()->GetComponent<Eng::SpriteRenderer>();
    ASSERT_TRUE(look && look->sprite);
    EXPECT_EQ(look->sprite->rect().width, 140.0f) << "the disc is drawn to the new radius";
    // Sends b left towards a, so the merge comes from a real contact in the physics steps that
    // follow.
    b->body()->SetVelocity({-4, 0});
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    // 16 is 2 x 8, with 8 the score the guide gives the kind.
    EXPECT_EQ(FightModel::levelScore, 16) << "two of the changed kind score twice its new score";
}

} // namespace

#endif
