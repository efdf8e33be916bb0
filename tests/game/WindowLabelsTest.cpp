// Every window of the game, opened on the real game in each language it ships: every label's
// laid-out text fits its rectangle (no line wider, no word broken, no line cut off) and stays clear
// of the labels and controls beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/app/TovlinApp.h"
#include "framework/resources/LanguageManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widget/UControl.h"
#include "framework/ui/widget/UScale.h"
#include "game/BoomController.h"
#include "game/FloatTipsController.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/RateController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

std::string PathOf(Eng::Transform* pT) {
    std::string path;
    for (Eng::Transform* t = pT; t && t->parent(); t = t->parent()) path = "/" + t->gameObject()->name + path;
    return path;
}

// A world-space box from a rectangle in pRect's local space (windows are neither rotated nor skewed).
Eng::Rect ToWorld(Eng::RectTransform* pRect, Eng::Rect pLocal) {
    const auto c = pRect->GetWorldCorners();
    const Eng::Rect r = pRect->rect();
    const float sx = r.width > 0 ? (c[2].x - c[0].x) / r.width : 1, sy = r.height > 0 ? (c[2].y - c[0].y) / r.height : 1;
    return {c[0].x + (pLocal.x - r.x) * sx, c[0].y + (pLocal.y - r.y) * sy, pLocal.width * sx, pLocal.height * sy};
}

bool Overlap(const Eng::Rect& a, const Eng::Rect& b) {
    // Boxes are placed on whole pixels and are the lines' boxes, not their ink: two pixels of
    // contact are not an overlap.
    constexpr float kSlack = 2;
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack && a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
}

// What a press takes: a button (its press effect), a switch, a standard control.
bool IsControl(Eng::GameObject* pGo) {
    return pGo->GetComponent<Lorq::UScale>() || pGo->GetComponent<Lorq::UControl>() || pGo->GetComponent<Eng::Selectable>();
}

// Checks the labels of one window; pWhere names the window and language in failures.
void CheckLabels(Eng::GameObject* pRoot, const std::string& pWhere) {
    std::vector<Eng::Transform*> stack{pRoot->transform()};
    while (!stack.empty()) {
        Eng::Transform* parent = stack.back();
        stack.pop_back();
        struct Item {
            Eng::Transform* t;
            Eng::Rect box;
            bool label;
        };
        std::vector<Item> items;
        for (int i = 0; i < parent->childCount(); ++i) {
            Eng::Transform* child = parent->GetChild(i);
            if (!child->gameObject()->activeInHierarchy()) continue;
            stack.push_back(child);
            auto* rect = child->gameObject()->GetComponent<Eng::RectTransform>();
            if (!rect) continue;
            if (auto* text = child->gameObject()->GetComponent<Eng::Text>(); text && text->enabled() && !text->text.empty()) {
                // A line's box holds the font's room over the capitals (a fifth of the size in
                // DejaVu Sans), which draws nothing.
                const float leading = 0.2f * static_cast<float>(text->cachedFontSize());
                EXPECT_TRUE(text->textFits(leading))
                    << pWhere << ": \"" << text->text << "\" at " << text->cachedFontSize() << " px does not fit " << PathOf(child) << " ("
                    << rect->rect().width << " x " << rect->rect().height << ")";
                Eng::Rect box = text->textRect();
                box.height = std::max(0.0f, box.height - leading); // off the top: y grows upwards
                items.push_back({child, ToWorld(rect, box), true});
            } else if (IsControl(child->gameObject())) {
                items.push_back({child, ToWorld(rect, rect->rect()), false});
            }
        }
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b)
                if ((items[a].label || items[b].label) && Overlap(items[a].box, items[b].box))
                    ADD_FAILURE() << pWhere << ": " << PathOf(items[a].t) << " and " << PathOf(items[b].t) << " overlap: y "
                                  << items[a].box.y << ".." << items[a].box.y + items[a].box.height << " and " << items[b].box.y << ".."
                                  << items[b].box.y + items[b].box.height;
    }
}

class WindowLabelsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* old = std::getenv("LC_ALL");
        mOldLocale = old ? old : "";
        mHadLocale = old != nullptr;
        setenv("LC_ALL", GetParam(), 1);
    }
    void TearDown() override {
        if (mHadLocale) setenv("LC_ALL", mOldLocale.c_str(), 1);
        else unsetenv("LC_ALL");
    }
    std::string mOldLocale;
    bool mHadLocale = false;
};

TEST_P(WindowLabelsTest, EveryLabelOfEveryWindowFitsAndStaysClearOfItsNeighbours) {
    LorqTest::GameField game({.warmPools = false, .offerRate = true});
    auto& host = game.host();
    host.Frame(30);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    const std::string language = Lorq::TovlinApp::Lang()->language();
    // Every table but English's translates the game's own texts.
    if (Lorq::TovlinApp::Lang()->langPrefix().rfind("en", 0) != 0) {
        EXPECT_NE(Lorq::TovlinApp::Lang()->Get("PLAY"), "PLAY") << language;
    }

    FloatTipsController::Show("The number of times has run out");
    auto check = [&](Lorq::BUController* pWindow, const char* pName) {
        host.Frame(60); // the request, the transition, the tips' first frames
        ASSERT_TRUE(pWindow && pWindow->IsShowed() && pWindow->gameObject()) << pName;
        CheckLabels(pWindow->gameObject(), std::string(pName) + " in " + language);
        // For a look: <build>/windows/<language>-<window>.png
        std::string file = std::string(pName).substr(4);
        std::replace(file.begin(), file.end(), ' ', '-');
        std::filesystem::create_directories(std::filesystem::path(LORQ_TEST_OUTPUT_DIR) / "windows");
        Eng::Renderer::screen().Screenshot(
            (std::filesystem::path(LORQ_TEST_OUTPUT_DIR) / "windows" / (Lorq::TovlinApp::Lang()->langPrefix() + "-" + file + ".png"))
                .string());
    };
    check(ui->Find<StartController>(), "the start window");
    ui->Hide<StartController>();
    check(ui->Find<MainVController>(), "the main window");
    check(ui->Find<FloatTipsController>(), "the tips");
    // One window over the field at a time, so that each screenshot shows its own.
    ui->Open<MenuController>();
    check(ui->Find<MenuController>(), "the menu");
    ui->Hide<MenuController>();
    ui->Open<BoomController>();
    check(ui->Find<BoomController>(), "the bomb window");
    ui->Hide<BoomController>();
    ui->Open<RankController>();
    check(ui->Find<RankController>(), "the rank window");
    ui->Hide<RankController>();
    ui->Open<RateController>();
    check(ui->Find<RateController>(), "the rate window");
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLabelsTest, ::testing::Values("en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"),
                         [](const auto& pInfo) { return std::string(pInfo.param).substr(0, 2); });

} // namespace
