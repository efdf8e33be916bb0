/*
 * Takes one window from authored content to pixels: the content is packed by the external tool,
 * opened through the window manager, captured as a PNG and checked by colour, and its button is
 * then tapped. The bundle must be in the built-in folder before the open, and the translator must
 * be set before the window's text starts. All of it compiles only when LORQ_TOOL_PATH is defined.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UText.h"
#include "support/TestFiles.h"
#include "support/TestPng.h"
#include "tests/framework/ui/WindowFixture.h"

#ifdef LORQ_TOOL_PATH

using namespace Lorq;
namespace fs = std::filesystem;

namespace {

struct ShotWindow : LorqTest::RecordingWindow<ShotWindow> {
    // Matches the folder under content/ui/modules that the sprite is written to.
    std::string uiName() const override { return "shotwin"; }
    std::string prefabName() const override { return "ShotView"; }
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top; }
};

// The window's content as authored (tests/framework/ui/content), with its sprite drawn here,
// packed by lorq-tool into the host's built-in bundle folder.
void BuildShotBundles(const fs::path& pWork, const fs::path& pOut) {
    // Found from the path of this source file, so the source tree must be present where the test
    // runs.
    const fs::path source = fs::path(__FILE__).parent_path() / "content";
    // Works on a copy, so the generated sprite never lands in the source tree.
    fs::copy(source, pWork / "content", fs::copy_options::recursive);
    std::ofstream(pWork / "content/ui/modules/shotwin/button.png", std::ios::binary)
        << LorqTest::SolidPng(240, 96, 0x30c060ffu); // green, opaque
    // The quotes keep paths with spaces whole in the shell. Both output streams go to a file,
    // which becomes the failure message.
    const std::string cmd = "'" LORQ_TOOL_PATH "' bundle build '" + (pWork / "content").string() + "' '" + pOut.string() + "' >'" +
        (pWork / "out").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    // system returns a wait status, not an exit code, so it is unpacked first; a tool killed by a
    // signal counts as a failure too.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << LorqTest::ReadFile(pWork / "out");
}

TEST(WindowScreenshot, AWindowFromARealBundleDrawsItsButton) {
    LorqTest::TestHost host;
    const fs::path work = host.persistentDir() / "shot";
    fs::create_directories(work);
    BuildShotBundles(work, GamePath::interAssetsPath());
    UText::translator = [](std::string_view pKey) { return pKey == "k_title" ? std::string("Fruit!") : std::string(pKey); };

    UIManager* ui = ModuleHub::UI();
    ui->Open<ShotWindow>();
    auto* w = ui->Find<ShotWindow>();
    ASSERT_GE(host.FrameUntil([w] { return w->state == ULifeState::Showed; }), 0) << w->ToString();
    EXPECT_EQ(w->GetComp<UText>("title")->GetText(), "Fruit!") << "translated at its start";
    // The translator is static, so it is cleared as soon as the text has been read.
    UText::translator = nullptr;

    // Setting LORQ_SHOT_DIR sends the picture to a folder of the caller's choice.
    const fs::path png = std::getenv("LORQ_SHOT_DIR") ? fs::path(std::getenv("LORQ_SHOT_DIR")) / "window.png" : work / "window.png";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(png.string()));
    Eng::DecodedImage image;
    std::string error;
    const std::string bytes = LorqTest::ReadFile(png);
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image, error)) << error;
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    auto pixel = [&](int x, int yFromBottom) {
        const int row = image.height - 1 - yFromBottom; // file rows run top to bottom
        // Four bytes per pixel, row after row. For pixel(360, 440) the row is 1280 - 1 - 440 =
        // 839, and the offset is (839 * 720 + 360) * 4.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The button: centre 200 below the screen's centre, 240 x 96, drawn in its sprite's green.
    const auto button = pixel(360, 440);
    EXPECT_NEAR(button[0], 0x30, 6);
    EXPECT_NEAR(button[1], 0xc0, 6);
    EXPECT_NEAR(button[2], 0x60, 6);
    // The button covers 392 to 488 in height (440 plus or minus 48), so 540 lies clear above it.
    const auto panel = pixel(360, 640 - 100); // the cream panel between title and button
    EXPECT_GT(panel[0], 200);
    EXPECT_GT(panel[1], 190);
    const auto outside = pixel(20, 20); // the dimmed background beyond the panel
    EXPECT_LT(outside[0], 140);

    // And the button takes clicks where it is drawn.
    int clicks = 0;
    UClickListener::Get(w->GetComp<Eng::GameObject>("ok"))->onSingleClick.Add([&clicks] { ++clicks; });
    host.AdvanceReal(1.0);
    // The same point that was sampled for the button's colour, also counted from the bottom.
    host.Tap(360, 440);
    EXPECT_EQ(clicks, 1);
    // Called by hand because this test uses a plain host, without the fixture whose TearDown does
    // it.
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}

} // namespace

#endif
