/*
 * Feeds the window loader damaged or incomplete content and checks that it is reported while the
 * windows carry on. The fixture writes a bundle named "broken", and three window types each pick
 * one template from it. A template that cannot be built leaves its window without an object,
 * whereas a missing sprite costs only that one image. The messages are checked as well, because
 * they have to lead to the faulty entry.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "support/TestPng.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;

namespace {

// The three window types share one uiName, so they load from the same bundle; prefabName must
// match the entry name that SetUp adds.
struct TypoWindow : LorqTest::RecordingWindow<TypoWindow> {
    std::string uiName() const override { return "broken"; }
    std::string prefabName() const override { return "Typo"; }
};
struct TornWindow : LorqTest::RecordingWindow<TornWindow> {
    std::string uiName() const override { return "broken"; }
    std::string prefabName() const override { return "Torn"; }
};
struct SpriteWindow : LorqTest::RecordingWindow<SpriteWindow> {
    std::string uiName() const override { return "broken"; }
    std::string prefabName() const override { return "Sprites"; }
};

// Module "broken": a template naming an unknown component, one that is not JSON, and one whose
// images name a sprite the module has and one it lacks.
struct WindowBadInputTest : LorqTest::WindowFixture {
    // The base SetUp runs first, and the bundle is written before a test opens a window, as
    // opening is what loads it.
    void SetUp() override {
        LorqTest::WindowFixture::SetUp();
        Eng::BundleWriter broken(GameConst::kBundleOffset);
        // The misspelt type sits on the first component of the first child, which is where the
        // path root.children[0].components[0] in the expected message comes from.
        broken.Add("Typo", Eng::AssetKind::Template,
                   R"({"rect": {}, "children": [{"name": "Panel", "components": [{"type": "UWinEaseAnimm"}]}]})");
        broken.Add("Torn", Eng::AssetKind::Template, R"({"rect": {}, "children": [)");
        broken.Add("Sprites", Eng::AssetKind::Template, R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Ok", "rect": {}, "components": [{"type": "Image", "sprite": "button"}]},
            {"name": "Star", "rect": {}, "components": [{"type": "UImage", "sprite": "star"}]}]})");
        broken.Add("button", Eng::AssetKind::Sprite, LorqTest::SolidPng(64, 32, 0xff2080ffu));
        LorqTest::WriteBundle(AssetSubType::UIModule, "broken", broken);
    }
};

TEST_F(WindowBadInputTest, BrokenTemplatesAreReportedAndTheWindowsGoOnWithoutThem) {
    ui->Open<TypoWindow>();
    ui->Open<TornWindow>();
    auto* typo = ui->Find<TypoWindow>();
    auto* torn = ui->Find<TornWindow>();
    ASSERT_TRUE(Await([&] { return typo->state == ULifeState::Showed && torn->state == ULifeState::Showed; }));
    EXPECT_FALSE(typo->HasGameObject());
    EXPECT_FALSE(torn->HasGameObject());
    // True only if a single error line holds all the parts. Parts spread over several lines do not
    // count, so each report must be complete by itself.
    auto lineWith = [&](std::initializer_list<const char*> pParts) {
        for (const auto& line : host.errors) {
            bool all = true;
            for (const char* part : pParts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(lineWith({"\"Typo\"", "root.children[0].components[0]", "UWinEaseAnimm", ".mn"})) << "bundle, template and field";
    EXPECT_TRUE(lineWith({"\"Torn\"", "malformed JSON", ".mn"}));
    ui->Close<TypoWindow>();
    host.Frame();
    EXPECT_EQ(ui->Find<TypoWindow>(), nullptr) << "the life cycle goes on";
}

TEST_F(WindowBadInputTest, ImagesGetTheirModuleSpritesAndAMissingOneIsReported) {
    auto* w = OpenShown<SpriteWindow>();
    auto* ok = w->transform()->Find("Ok")->gameObject()->GetComponent<Eng::Image>();
    ASSERT_NE(ok->sprite, nullptr);
    EXPECT_EQ(ok->sprite->name, "button");
    // The width of 64 is that of the 64 x 32 image stored in the bundle, which shows that the real
    // picture was loaded and not a placeholder.
    EXPECT_EQ(ok->sprite->rect().width, 64);
    // The template says UImage here and Image above, but asking for the base type finds both.
    auto* star = w->transform()->Find("Star")->gameObject()->GetComponent<Eng::Image>();
    EXPECT_EQ(star->sprite, nullptr);
    // Counted rather than searched for, so that a report repeated on later frames would fail the
    // test.
    EXPECT_EQ(host.CountLines("object template \"Sprites\", object \"Star\": sprite \"star\" not found"), 1);
}

} // namespace
