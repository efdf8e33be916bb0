/*
 * Opens a window from an inline JSON template and checks how its control table answers lookups by
 * key, by component kind and by list. TableWindow names the template that ControlLookupTest
 * supplies, so OpenShown can build the window, and the tests then query it through its agent.
 * Entries that resolve, that lack the asked component, that are empty or that hold a wrong path
 * are checked in turn. The second test expects a usable agent for a window whose table is empty.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/ui/GUIUniversalComp.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;

namespace {

struct TableWindow : LorqTest::RecordingWindow<TableWindow> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Table"; }
};

// Panel carries no Image, so the "panel" key and the third path of "stars" stand for an object
// that exists without the asked component. "Panel/Clsoe" matches no child and has to stay misspelt
// for the log check to work.
const char* kTableTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "GUIUniversalComp", "resources": {"componentItems": [
      {"key": "close", "typeName": "Image", "value": "Panel/Close"},
      {"key": "panel", "typeName": "GameObject", "value": "Panel"},
      {"key": "stars", "typeName": "Image", "values": ["Panel/Star1", "Panel/Star2", "Panel"]},
      {"key": "none", "typeName": "GameObject", "values": []},
      {"key": "typo", "typeName": "Image", "value": "Panel/Clsoe"}]}}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [400, 300]}, "children": [
      {"name": "Close", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "Image"}]},
      {"name": "Star1", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Star2", "rect": {}, "components": [{"type": "Image"}]}]}]
})";

struct ControlLookupTest : LorqTest::WindowFixture {
    std::map<std::string, std::string> ExtraTemplates() const override { return {{"Table", kTableTemplate}}; }
};

TEST_F(ControlLookupTest, NamedControlsAreFoundByNameAndKind) {
    auto* w = OpenShown<TableWindow>();
    ASSERT_NE(w->agent, nullptr);
    Eng::GameObject* close = w->agent->Get("close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name, "Close");
    EXPECT_NE(w->GetComp<Eng::Image>("close"), nullptr);
    EXPECT_EQ(w->GetComp<Eng::Image>("panel"), nullptr) << "an object without that kind";
    EXPECT_EQ(w->GetComp<Eng::GameObject>("panel")->name, "Panel");
    EXPECT_EQ(w->agent->Get("nothing"), nullptr);

    std::vector<Eng::Image*> stars;
    w->agent->GetList<Eng::Image>("stars", stars);
    // A failed entry keeps its place, so stars[2] still belongs to the third path and a caller has
    // to check each entry for null.
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_NE(stars[0], nullptr);
    EXPECT_EQ(stars[2], nullptr) << "a null entry where the object has no such component";
    EXPECT_EQ(w->agent->GetList("none"), nullptr) << "an empty list reads as none";
    ASSERT_NE(w->agent->GetList("stars"), nullptr);

    // The misspelt path: one line naming the bundle, the template and the control; no entry.
    EXPECT_EQ(w->agent->Get("typo"), nullptr);
    ASSERT_EQ(host.CountLines("control typo -> \"Panel/Clsoe\""), 1);
    EXPECT_TRUE(host.LogContains("bundle UIModule/testwin, template \"Table\""));
    EXPECT_NE(w->agent->routineHost(), nullptr);
}

TEST_F(ControlLookupTest, ATemplateWithoutTableGetsAnEmptyOne) {
    auto* w = OpenShown<LorqTest::PlainWindow>();
    EXPECT_NE(w->gameObject()->GetComponent<GUIUniversalComp>(), nullptr);
    EXPECT_EQ(w->agent->Get("close"), nullptr);
    EXPECT_NE(w->agent->routineHost(), nullptr);
}

} // namespace
