/*
 * Builds a small content folder with the tool's bundle build command and checks which window
 * templates it accepts and what it reports for the others. Each case supplies one component, which
 * is wrapped in a fixed template, written over the previous one and built by a separate process.
 * The exit code decides between accepted and refused, and stderr must name the fault and where it
 * stands in the template.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"
#include "support/TestPng.h"

#ifdef LORQ_TOOL_PATH

namespace {

namespace fs = std::filesystem;

// lorq-tool bundle build on one window module: its templates must read as they will at run time.
class WindowTemplateBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-windows-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        // The one image in the module: the sprite "button" resolves to it, and "buton" finds
        // nothing.
        Put("ui/modules/shop/button.png", LorqTest::SolidPng(8, 8, 0xffffffffu));
    }
    void TearDown() override { fs::remove_all(mDir); }

    // Takes a path relative to the content folder, creates its parent folders and replaces a file
    // already there.
    void Put(const std::string& pRel, const std::string& pBytes) {
        fs::create_directories((mDir / "content" / pRel).parent_path());
        std::ofstream(mDir / "content" / pRel, std::ios::binary) << pBytes;
    }
    // Overwrites the same prefab on each call, so a refused template does not linger into the next
    // case. The content and output folders are otherwise shared by all calls in a test. Returns
    // the exit code, or -1 if the shell did not exit normally, and leaves the tool's stderr in
    // err.
    int Build(const std::string& pTemplate) {
        Put("ui/modules/shop/ShopView.prefab", pTemplate);
        const std::string cmd = "'" LORQ_TOOL_PATH "' bundle build '" + (mDir / "content").string() + "' '" + (mDir / "out").string() +
            "' >/dev/null 2>'" + (mDir / "err").string() + "'";
        const int raw = std::system(cmd.c_str());
        err = LorqTest::ReadFile(mDir / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path mDir;
    std::string err;
};

TEST_F(WindowTemplateBuildTest, FieldsAndSpriteNamesAreCheckedWhereTheyStand) {
    // component is the JSON of a single component, and message is a piece of text that stderr must
    // contain.
    struct Case {
        const char* name;
        const char* component;
        bool builds;
        const char* message;
    };
    // Accepted cases have an empty message, which find matches at position 0, so their stderr is
    // not restricted. A sprite with a bundle prefix builds although no such image exists in this
    // content folder. Dropdown values count from zero: with two options 1 is accepted and 2 is
    // refused.
    const Case cases[] = {
        {"good", R"({"type": "UImage", "sprite": "button", "color": "#FF8000"})", true, ""},
        {"misspelt field", R"({"type": "Image", "colour": "#FF8000"})", false, "colour"},
        {"bad colour", R"({"type": "UImage", "color": "orange"})", false, "color"},
        {"missing sprite", R"({"type": "UImage", "sprite": "buton"})", false, "\"buton\" is no image of this module"},
        {"sprite of another bundle", R"({"type": "UImage", "sprite": "UISprite/common:btn"})", true, ""},
        {"bad transition setting", R"({"type": "UWinSimpleMove", "inDirection": "Sideways"})", false, "inDirection"},
        {"a game's own kind", R"({"type": "FruitItem", "fruitType": 2, "fruitScore": 3})", true, ""},
        {"a kind nobody reads", R"({"type": "FruitBadge"})", false, "unknown component type"},
        {"form controls", R"({"type": "UInputField2", "contentType": "DecimalNumber", "characterLimit": 8})", true, ""},
        {"unknown content type", R"({"type": "UInputField", "contentType": "Email"})", false, "contentType"},
        {"negative limit", R"({"type": "InputField", "characterLimit": -1})", false, "characterLimit"},
        {"slider", R"({"type": "USlider", "minValue": 1, "maxValue": 5, "wholeNumbers": true, "direction": "BottomToTop"})", true, ""},
        {"slider direction", R"({"type": "USlider", "direction": "Up"})", false, "direction"},
        {"dropdown", R"({"type": "UDropdown", "options": ["a", "b"], "value": 1})", true, ""},
        {"dropdown value beyond its options", R"({"type": "UDropdown", "options": ["a", "b"], "value": 2})", false, "value"},
        {"dropdown options not text", R"({"type": "Dropdown", "options": [1, 2]})", false, "options"},
    };
    for (const Case& c : cases) {
        // The component becomes the first one of the first child, which is why the position
        // expected below is root.children[0].components[0] in each refused case. The child is
        // named Panel and the root goes by the prefab's file name, giving ShopView/Panel.
        const std::string tmpl = std::string(R"({"rect": {}, "children": [{"name": "Panel", "rect": {}, "components": [)") + c.component +
            "]}]}";
        // Only zero counts as built, so a crash passes for a refusal here; the message checks
        // below tell them apart.
        EXPECT_EQ(Build(tmpl) == 0, c.builds) << c.name << "\n" << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << "\n" << err;
        if (!c.builds) {
            EXPECT_NE(err.find("ShopView.prefab\": object \"ShopView/Panel\", component \""), std::string::npos) << c.name << "\n" << err;
            EXPECT_NE(err.find("(root.children[0].components[0])"), std::string::npos) << c.name << "\n" << err;
        }
    }
}

} // namespace

#endif
