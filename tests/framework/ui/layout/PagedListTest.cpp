/*
 * Drives paging and centring components on a horizontal scroll view and checks where the content
 * comes to rest and which pages are reported. The fixture builds the view and its content, and
 * each test adds one component, sets its fields and then runs a frame or calls the component
 * directly. Drags are imitated by moving the scroll position between OnBeginDrag and OnEndDrag, so
 * the components see a start and an end position but no real pointer movement. Gliding components
 * need frames after the drag, while direct jumps can be checked at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/layout/UPageFixList.h"
#include "framework/ui/layout/UPageList.h"
#include "framework/ui/layout/UScrollRectCenter.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// Members are destroyed in reverse order, so host, declared first, outlives the scene objects. The
// scroll pointer is borrowed from view and is valid only as long as view is.
struct PagedFixture : ::testing::Test {
    LorqTest::TestHost host;
    std::shared_ptr<Eng::GameObject> view, content;
    Eng::ScrollRect* scroll = nullptr;
    Eng::PointerEventData drag;

    // A pViewWidth × 400 scroll view whose content holds pChildren children.
    void Build(float pViewWidth, int pChildren = 0) {
        view = Eng::GameObject::CreateWith("Scroll", std::make_shared<Eng::RectTransform>());
        Rect(view.get())->SetSizeDelta({pViewWidth, 400});
        scroll = view->AddComponent<Eng::ScrollRect>().get();
        scroll->vertical = false;
        // Without inertia the content stays where a test or a component puts it, so the positions
        // compared below are not changed by leftover speed.
        scroll->inertia = false;
        content = Eng::GameObject::CreateWith("Content", std::make_shared<Eng::RectTransform>(), view->transform());
        // Pivot and anchors sit at the left edge, so scrolling right makes x more negative: with
        // pages 600 wide, the third page rests at x = -1200.
        Rect(content.get())->SetPivot({0, 0.5f});
        Rect(content.get())->SetAnchorMin({0, 0.5f});
        Rect(content.get())->SetAnchorMax({0, 0.5f});
        Rect(content.get())->SetAnchoredPosition({-pViewWidth / 2, 0});
        for (int i = 0; i < pChildren; ++i)
            Eng::GameObject::CreateWith("Child" + std::to_string(i), std::make_shared<Eng::RectTransform>(), content->transform());
        scroll->SetContent(Rect(content.get()));
    }
    static Eng::RectTransform* Rect(Eng::GameObject* pGo) { return static_cast<Eng::RectTransform*>(pGo->transform()); }
    // The fields are set before the first frame, since the tests read posList straight after this
    // returns. The callback keeps a reference to pChanges, so that vector must live as long as the
    // list can still change pages.
    UPageFixList* FixList(int pPages, std::vector<int>& pChanges) {
        auto* list = view->AddComponent<UPageFixList>().get();
        list->content = Rect(content.get());
        list->child = pPages;
        list->pageWidth = 600;
        list->OnPageChanged = [&pChanges](int p) { pChanges.push_back(p); };
        host.Frame();
        return list;
    }
    // The event data is the same untouched object in both calls, so the direction of the drag has
    // to come from the scroll positions at its start and end. Each position must therefore be set
    // before the matching call.
    void DragFromTo(UPageFixList& pList, float pFrom, float pTo) {
        scroll->SetHorizontalNormalizedPosition(pFrom);
        pList.OnBeginDrag(drag);
        scroll->SetHorizontalNormalizedPosition(pTo);
        pList.OnEndDrag(drag);
    }
};

} // namespace

TEST_F(PagedFixture, FixedPagesSnapToTheNearestPageWithTheDragDirectionFavoured) {
    Build(600);
    std::vector<int> changes;
    auto* list = FixList(5, changes);
    ASSERT_EQ(list->posList.Count(), 5);
    // Five pages spread evenly over 0 to 1, so page i sits at i / 4: 0, 0.25, 0.5, 0.75 and 1.
    EXPECT_FLOAT_EQ(list->posList[2], 0.5f);
    EXPECT_FLOAT_EQ(list->posList[4], 1.0f);

    struct Case {
        float from, to;
        int page;
        const char* why;
    };
    // The cases run in order on one list. The second and third both release at 0.20, where page 1
    // at 0.25 is the nearest by distance; the leftward drag still settles on page 0 and the
    // rightward one on page 1.
    for (const Case& c : std::vector<Case>{{0.30f, 0.48f, 2, "a rightward drag released near page 2"},
                                           {0.30f, 0.20f, 0, "a leftward drag within 0.3 of page 0 keeps page 0"},
                                           {0.10f, 0.20f, 1, "a rightward drag: page 0 counts 0.3 farther"},
                                           {0.90f, 0.97f, 4, "the last page"}}) {
        SCOPED_TRACE(c.why);
        DragFromTo(*list, c.from, c.to);
        EXPECT_EQ(list->currentPageIndex, c.page);
        // The target is set within OnEndDrag, before a frame has run; the frames below only carry
        // the content there.
        EXPECT_FLOAT_EQ(list->targethorizontal, list->posList[c.page]);
        host.Frame(20); // 4 × 20 / 60 > 1: the glide has ended on the page
        EXPECT_TRUE(list->stopMove);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), list->posList[c.page], 1e-3);
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1, 4}));

    list->PageTo(5); // out of range: nothing
    EXPECT_EQ(list->currentPageIndex, 4);
    list->PageTo(3);
    // PageTo() places the content at once, with no frame in between: page 3 of 0 to 4 is at 3 / 4.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-3);
    list->SetPageIndex(3);
    EXPECT_EQ(changes.back(), 3);
    // The four drags gave four entries, so PageTo(5), PageTo(3) and SetPageIndex(3) together added
    // exactly one.
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(PagedFixture, OnePageHasItsPositionAtZeroInsteadOfDividingByZero) {
    Build(600);
    std::vector<int> changes;
    auto* list = FixList(1, changes);
    ASSERT_EQ(list->posList.Count(), 1);
    // Spacing the pages by i / (pages - 1) would give 0 / 0 here. A NaN position would spread to
    // the content's x, which is checked after the glide.
    EXPECT_EQ(list->posList[0], 0.0f);
    DragFromTo(*list, 0, 0);
    host.Frame(20);
    EXPECT_FALSE(std::isnan(Rect(content.get())->anchoredPosition().x));
    EXPECT_EQ(changes, (std::vector<int>{0}));
}

TEST_F(PagedFixture, PageListJumpsAndReportsPages) {
    Build(600);
    auto* pages = view->AddComponent<UPageList>().get();
    pages->childCount = 4;
    pages->childWidth = 600;
    std::vector<int> reported;
    // The listener is in place before the first frame, so a report made during start-up would
    // appear in the list. The expected list begins with 1, so there is none.
    pages->pageChanged.AddListener([&](int p) { reported.push_back(p); });
    host.Frame();
    EXPECT_EQ(pages->curPage(), 0);
    pages->PageTo(1);
    // Pages count from 1 here, unlike in the fixed list: page n rests at -(n - 1) × 600, so page 1
    // is at 0 and page 3 at -1200.
    EXPECT_EQ(Rect(content.get())->anchoredPosition().x, 0);
    pages->PageTo(3);
    EXPECT_EQ(Rect(content.get())->anchoredPosition().x, -1200);
    pages->PageTo(5);     // beyond the pages: ignored
    pages->ChangePage(3); // the current page: ignored
    pages->ChangePage(2);
    EXPECT_EQ(Rect(content.get())->anchoredPosition().x, -1200); // no movement
    pages->CallValueChange();
    // PageTo(1), PageTo(3) and ChangePage(2) report one page each, and CallValueChange() repeats
    // the current page, which gives the second 2.
    EXPECT_EQ(reported, (std::vector<int>{1, 3, 2, 2}));

    // Dragging back from page 3 past the middle of page 2 (a < start) reports page 2.
    pages->PageTo(3);
    pages->OnBeginDrag(drag);
    // Four pages of 600 make the content 2400 wide in a view of 600, so it can travel 1800, and
    // 0.3 of that is 540.
    scroll->SetHorizontalNormalizedPosition(0.3f); // content x about -540: page 1, 540 in
    EXPECT_EQ(pages->curPage(), 1);
    pages->OnEndDrag(drag);
    EXPECT_EQ(Rect(content.get())->anchoredPosition().x, 0);
    EXPECT_TRUE(host.LogContains("ZK__End Drag"));
}

TEST_F(PagedFixture, CentringGlidesToTheNearestChildAndNamesItAtOnce) {
    Build(720, 3);
    auto* center = view->AddComponent<UScrollRectCenter>().get();
    center->cellSize = {200, 100};
    center->gap = 20;
    center->GenChildPos();
    ASSERT_EQ(center->childrenPos().Count(), 3);
    // The first child is centred when the content's x is 720 / 2 - 200 / 2 = 260. Each further
    // child needs one cell and one gap less: 260 - 220 = 40, then -180.
    EXPECT_EQ(center->childrenPos()[0], 260);
    EXPECT_EQ(center->childrenPos()[1], 40);
    EXPECT_EQ(center->childrenPos()[2], -180);
    // Centring the first or last child leaves part of the view empty, which a clamped or elastic
    // scroll view would pull back, so the component lifts the limits.
    EXPECT_EQ(scroll->movementType, Eng::ScrollRect::MovementType::Unrestricted);

    Eng::GameObject* centred = nullptr;
    center->onCenter.AddListener([&](Eng::GameObject* pGo) { centred = pGo; });
    // From x = 100 the targets are 160, 60 and 280 away, so the middle child wins. Its name is
    // reported inside OnEndDrag, before the glide has begun to move.
    Rect(content.get())->SetLocalPosition({100, 0, 0});
    center->OnEndDrag(drag);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->name, "Child1");
    EXPECT_TRUE(center->centering());
    // FrameUntil() gives a negative result when the condition is not met in time, so a glide that
    // does not settle fails here.
    ASSERT_GE(host.FrameUntil([&] { return !center->centering(); }), 0);
    EXPECT_NEAR(Rect(content.get())->localPosition().x, 40, 0.01);

    auto lonely = Eng::GameObject::CreateWith("NoScroll", std::make_shared<Eng::RectTransform>());
    lonely->AddComponent<UScrollRectCenter>();
    // No frame has run since the component was added, so the message is logged while it is being
    // added.
    EXPECT_TRUE(host.LogContains("CenterOnChild: No ScrollRect"));
}
