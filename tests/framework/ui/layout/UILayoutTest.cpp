/*
 * Checks scrolling lists and grids that show many entries with a small pool of reused items. The
 * fixture builds a 600 by 500 view with 100 by 100 items, and its callback records which entry
 * each item was last filled with. Tests add a layout to the content, run a frame to build the
 * pool, then fling or jump and compare item positions and recorded entries with the cells that
 * should be visible. Item counts, content sizes and positions are worked out from cell size,
 * spacing, padding and view size. Because the content object is shared, a layout must be cleared
 * and destroyed before another takes its place in the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/layout/UILayoutHorizontal.h"
#include "framework/ui/layout/UILayoutHorizontalGrid.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/layout/UILayoutVerticalGrid.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// A scroll view (the viewport is its own rectangle) with a content object and an item template.
struct ListFixture : ::testing::Test {
    // Declared first so that it is destroyed last, after the scene objects that run under it.
    LorqTest::TestHost host;
    std::shared_ptr<Eng::GameObject> view, content, item;
    Eng::ScrollRect* scroll = nullptr;
    std::vector<int> filled;                   // every callback index, in order
    std::map<Eng::GameObject*, int> lastIndex; // the data each item shows

    // The item template stays outside the content, so the content's child count is the number of
    // pooled items and nothing else.
    void SetUp() override {
        view = Eng::GameObject::CreateWith("Scroll", std::make_shared<Eng::RectTransform>());
        Rect(view.get())->SetSizeDelta({600, 500});
        scroll = view->AddComponent<Eng::ScrollRect>().get();
        // Clamped movement stops a fling at the ends of the content, so the long flings below end
        // on real rows instead of overshooting.
        scroll->movementType = Eng::ScrollRect::MovementType::Clamped;
        content = Eng::GameObject::CreateWith("Content", std::make_shared<Eng::RectTransform>(), view->transform());
        scroll->SetContent(Rect(content.get()));
        item = Eng::GameObject::CreateWith("Item", std::make_shared<Eng::RectTransform>());
        Rect(item.get())->SetSizeDelta({100, 100});
    }
    static Eng::RectTransform* Rect(Eng::GameObject* pGo) { return static_cast<Eng::RectTransform*>(pGo->transform()); }
    // Assigning into the map overwrites the earlier entry when an item is reused, so lastIndex
    // tells what an item shows now, while filled keeps the whole history.
    UILayout::ItemUpdate Recorder() {
        return [this](Eng::GameObject* pGo, int pIndex) {
            filled.push_back(pIndex);
            lastIndex[pGo] = pIndex;
        };
    }
    // The settings must be in place before Init() and the frame, since the pool and the content
    // size are worked out from them. The returned pointer is borrowed: the content object owns the
    // component.
    template <class T>
    T* Make(int pCount, const std::function<void(T&)>& pSetUp = nullptr) {
        T* layout = content->AddComponent<T>().get();
        if (pSetUp) pSetUp(*layout);
        layout->Init(item.get(), pCount, Recorder());
        host.Frame(); // the start step builds
        return layout;
    }
    // Scrolls with inertia, one small move per frame, as a fling does.
    void Fling(Eng::Vector2 pVelocity, int pFrames) {
        scroll->SetVelocity(pVelocity);
        scroll->inertia = true;
        scroll->decelerationRate = 1; // keeps its speed
        host.Frame(pFrames);
        // Drops the remaining speed, so frames run later do not carry the content away from the
        // position being checked.
        scroll->StopMovement();
    }
    // Every row the view shows has an item at its cell, filled with that row's data.
    void ExpectVerticalViewCovered(UILayoutVertical& pList, int pCount) {
        const float f = pList.fullCellHeight();
        const float y = Rect(content.get())->anchoredPosition().y;
        // The view covers y to y + 500 in content space. With 110 per row and no padding, y = 5500
        // gives rows floor(5500 / 110) = 50 to floor(6000 / 110) = 54. The limits cut off rows
        // before the first entry and after the last.
        const int first = std::max(0, static_cast<int>(std::floor((y - pList.mPadding.top) / f)));
        const int last = std::min(pCount - 1, static_cast<int>(std::floor((y + 500 - pList.mPadding.top) / f)));
        for (int row = first; row <= last; ++row) {
            bool found = false;
            // An item is recognised by its position and not by its place in the pool, because
            // recycling moves items to other rows. Row r belongs at -f × r minus the top padding,
            // as y runs downwards from the top edge.
            for (Eng::RectTransform* child : pList.children())
                if (std::abs(child->anchoredPosition().y - (-f * row - pList.mPadding.top)) < 0.01f) {
                    found = true;
                    EXPECT_EQ(lastIndex[child->gameObject()], row) << "row " << row;
                }
            EXPECT_TRUE(found) << "no item shows row " << row << " at content y " << y;
        }
    }
};

} // namespace

TEST_F(ListFixture, VerticalListBuildsWhatFitsAndSizesItsContent) {
    auto* list = Make<UILayoutVertical>(100, [](UILayoutVertical& l) {
        l.spacing = 10;
        l.mPadding.top = 7;
        l.mPadding.bottom = 3;
    });
    // Five rows of 110 are needed to cover 500, and one more covers the row that is partly
    // scrolled out.
    ASSERT_EQ(list->children().Count(), 6); // ceil(500 / 110) + 1
    // Each entry brings its spacing, and the one after the last entry is taken off again: 11000 +
    // 10 - 10 = 11000.
    EXPECT_FLOAT_EQ(Rect(content.get())->rect().height, 110 * 100 + 7 + 3 - 10);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(Rect(content.get())->pivot(), (Eng::Vector2{0.5f, 1}));

    // Three entries: the rebuild fills every creation index, the reset only the data.
    filled.clear();
    // Taking the item away and giving the same one back makes the list build its pool anew, which
    // calls the callback for the six new items.
    list->SetItemRenderer(nullptr);
    list->SetItemRenderer(item.get());
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    filled.clear();
    list->SetDataCount(3);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
}

TEST_F(ListFixture, ScrollingRecyclesTheSameItemsDownAndBackUp) {
    auto* list = Make<UILayoutVertical>(100, [](UILayoutVertical& l) { l.spacing = 10; });
    // A snapshot of the pool's pointers, compared at the end to show that scrolling reused these
    // very items.
    const std::vector<Eng::RectTransform*> pool(list->children().begin(), list->children().end());
    for (const auto& [velocity, frames] :
         std::vector<std::pair<float, int>>{{3000, 20}, {3000, 45}, {-2400, 30}, {6000, 100}, {-6000, 40}}) {
        SCOPED_TRACE(testing::Message() << "fling " << velocity << " for " << frames);
        const float before = Rect(content.get())->anchoredPosition().y;
        Fling({0, velocity}, frames);
        // A move of more than one view height means that each row visible before has left the
        // view, so the coverage check cannot pass on items that stayed put.
        EXPECT_GT(std::abs(Rect(content.get())->anchoredPosition().y - before), 500);
        ExpectVerticalViewCovered(*list, 100);
    }
    EXPECT_TRUE(std::equal(pool.begin(), pool.end(), list->children().begin())); // nothing created or destroyed
    EXPECT_EQ(content->transform()->childCount(), 6);
    // Recycling near the end must not ask for data past the last entry.
    for (int index : filled) EXPECT_LT(index, 100);
}

TEST_F(ListFixture, MoveToIndexShowsTheItemsAroundTheTarget) {
    auto* list = Make<UILayoutVertical>(100, [](UILayoutVertical& l) { l.spacing = 10; });
    list->MoveToIndex(50);
    // Entry 50 starts at 50 × 110 = 5500. The items are already in place here, without a frame
    // after the jump.
    EXPECT_FLOAT_EQ(Rect(content.get())->anchoredPosition().y, 5500);
    ExpectVerticalViewCovered(*list, 100);
    list->MoveToIndex(98); // near the end the pool ends with the last entry
    // A set, because which pooled item shows which entry depends on the recycling. Six items
    // ending at entry 99 must show 94 to 99.
    std::set<int> shown;
    for (auto* child : list->children()) shown.insert(lastIndex[child->gameObject()]);
    EXPECT_EQ(shown, (std::set<int>{94, 95, 96, 97, 98, 99}));
    list->MoveToIndex(0);
    ExpectVerticalViewCovered(*list, 100);
}

TEST_F(ListFixture, EmptyListsHaveNoNegativeSizeAndClearDestroysTheItems) {
    auto* list = Make<UILayoutVertical>(0, [](UILayoutVertical& l) { l.spacing = 30; });
    EXPECT_EQ(Rect(content.get())->rect().height, 0);         // not 0 × 130 - 30
    EXPECT_TRUE(filled == (std::vector<int>{0, 1, 2, 3, 4})); // the rebuild only
    list->Clear();
    // Clear() leaves the destruction of the items to the frame, so one has to run before the
    // children are counted.
    host.Frame();
    EXPECT_EQ(list->children().Count(), 0);
    EXPECT_EQ(content->transform()->childCount(), 0);
}

TEST_F(ListFixture, OtherLayoutsShowCountsBoundsAndCells) {
    auto* h = Make<UILayoutHorizontal>(20, [](UILayoutHorizontal& l) { l.spacing = 20; });
    EXPECT_EQ(h->children().Count(), 6); // ceil(600 / 120) + 1
    // Twenty cells of 120 less the spacing after the last one: 2380.
    EXPECT_FLOAT_EQ(Rect(content.get())->rect().width, 120 * 20 - 20);
    EXPECT_EQ(h->children()[3]->anchoredPosition(), (Eng::Vector2{360, 0}));
    EXPECT_FALSE(scroll->vertical);
    Fling({-3000, 0}, 30);
    std::set<int> xs;
    // Dividing by the full cell width of 120 turns an item's x into its column. The view's first
    // column is found the same way from the content's negated x: 1500 scrolled gives column 12.
    for (auto* child : h->children()) xs.insert(static_cast<int>(child->anchoredPosition().x) / 120);
    const int firstShown = static_cast<int>(-Rect(content.get())->anchoredPosition().x) / 120;
    for (int col = firstShown; col <= firstShown + 4; ++col) EXPECT_TRUE(xs.count(col)) << "column " << col;
    // The grid below goes on the same content object, so the horizontal list has to let go of its
    // items and be removed first.
    h->Clear();
    h->SetEnabled(false);
    Eng::DestroyImmediate(h);

    auto* grid = Make<UILayoutVerticalGrid>(10, [](UILayoutVerticalGrid& l) {
        l.columnLimit = 3;
        l.cellWidth = 150;
        l.cellHeight = 100;
        l.spacing = {10, 20};
    });
    EXPECT_EQ(grid->children().Count(), 3 * (5 + 1)); // ceil(500 / 120) + 1 rows
    // Ten entries in three columns need four rows. Width is 160 × 3 - 10 = 470 and height 120 × 4
    // - 20 = 460, each without its last gap.
    EXPECT_EQ(Rect(content.get())->rect().size(), (Eng::Vector2{160 * 3 - 10, 4 * 120 - 20}));
    // A vertical grid fills row by row: index 4 is column 4 % 3 = 1 and row 4 / 3 = 1.
    EXPECT_EQ(grid->children()[4]->anchoredPosition(), (Eng::Vector2{160, -120})); // column 1, row 1
    grid->MoveToIndex(4);
    EXPECT_FLOAT_EQ(Rect(content.get())->anchoredPosition().y, 120); // the row of index 4
    // The pool has 18 items for 10 entries, and building it fills each creation index, 0 to 17.
    // The bound is therefore the pool size and not the entry count.
    for (int index : filled) EXPECT_LT(index, 18);
    grid->Clear();
    Eng::DestroyImmediate(grid);

    auto* hgrid = Make<UILayoutHorizontalGrid>(7, [](UILayoutHorizontalGrid& l) { l.rowLimit = 2; });
    // The cells are 100 wide, so six columns cover 600 and one more is added, with two rows in
    // each.
    EXPECT_EQ(hgrid->children().Count(), 2 * (6 + 1));
    EXPECT_EQ(Rect(content.get())->rect().size(), (Eng::Vector2{4 * 100, 200}));
    // A horizontal grid fills column by column: index 3 is column 3 / 2 = 1 and row 3 % 2 = 1.
    EXPECT_EQ(hgrid->children()[3]->anchoredPosition(), (Eng::Vector2{100, -100})); // column 1, row 1
}

TEST_F(ListFixture, EveryLayoutKeepsTheViewCoveredWhileFlungBothWays) {
    // Describes a layout in terms of its scroll axis, so one check serves both directions. The
    // make function hides the concrete layout type behind UILayout.
    struct Case {
        const char* name;
        std::function<UILayout*(ListFixture&)> make;
        bool vertical;
        float along, across; // full cell along and across the scroll axis
        int perLine;
    };
    const int count = 37; // grids end on a partial line
    const Case cases[] = {
        {"vertical list", [](ListFixture& f) { return f.Make<UILayoutVertical>(count, [](UILayoutVertical& l) { l.spacing = 10; }); }, true,
         110, 0, 1},
        {"horizontal list",
         [](ListFixture& f) { return f.Make<UILayoutHorizontal>(count, [](UILayoutHorizontal& l) { l.cellWidth = 130; }); }, false, 130, 0,
         1},
        {"vertical grid",
         [](ListFixture& f) {
             // Along the scroll axis a cell is 100 + 20 = 120, across it 150 + 10 = 160.
             return f.Make<UILayoutVerticalGrid>(count, [](UILayoutVerticalGrid& l) {
                 l.columnLimit = 3;
                 l.cellWidth = 150;
                 l.spacing = {10, 20};
             });
         },
         true, 120, 160, 3},
        {"horizontal grid",
         [](ListFixture& f) {
             // Along the scroll axis a cell is 90 + 30 = 120, across it 100 with no gap.
             return f.Make<UILayoutHorizontalGrid>(count, [](UILayoutHorizontalGrid& l) {
                 l.rowLimit = 2;
                 l.cellWidth = 90;
                 l.spacing = {30, 0};
             });
         },
         false, 120, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's records and the scroll position carry over from the case before, so they
        // are reset before the new layout is built.
        filled.clear();
        lastIndex.clear();
        Rect(content.get())->SetAnchoredPosition({0, 0});
        UILayout* layout = c.make(*this);
        const std::vector<Eng::RectTransform*> pool(layout->children().begin(), layout->children().end());
        const float view = c.vertical ? 500 : 600;
        // Rounds up, so that a partly filled last line counts.
        const int lines = (count + c.perLine - 1) / c.perLine;
        auto expectCovered = [&] {
            const Eng::Vector2 at = Rect(content.get())->anchoredPosition();
            // Scrolling forward raises y in a vertical view but lowers x in a horizontal one, so
            // the sign is turned to get a distance from the start.
            const float offset = c.vertical ? at.y : -at.x;
            const int first = std::max(0, static_cast<int>(std::floor(offset / c.along)));
            const int last = std::min(lines - 1, static_cast<int>(std::floor((offset + view) / c.along)));
            for (int line = first; line <= last; ++line)
                for (int place = 0; place < c.perLine && line * c.perLine + place < count; ++place) {
                    const int index = line * c.perLine + place;
                    const Eng::Vector2 cell = c.vertical ? Eng::Vector2{c.across * place, -c.along * line}
                                                         : Eng::Vector2{c.along * line, -c.across * place};
                    // Stays -1 when no item lies on the cell, so an uncovered cell and a wrongly
                    // filled one both fail the comparison below.
                    int shown = -1;
                    for (Eng::RectTransform* child : layout->children())
                        if ((child->anchoredPosition() - cell).magnitude() < 0.01f) shown = lastIndex[child->gameObject()];
                    EXPECT_EQ(shown, index) << "offset " << offset << ", cell of " << index;
                }
        };
        // At 9000 units a second the content moves 150 a frame, more than the widest cell step of
        // 130, so a layout must cope with whole lines passing between two frames.
        for (float velocity : {2500.0f, 2500.0f, -1800.0f, 9000.0f, -9000.0f}) {
            Fling(c.vertical ? Eng::Vector2{0, velocity} : Eng::Vector2{-velocity, 0}, 25);
            expectCovered();
        }
        layout->MoveToIndex(count - 1);
        expectCovered();
        // The pool keeps its pointers in the same order through flings and the jump, so only
        // positions and data have changed.
        EXPECT_TRUE(std::equal(pool.begin(), pool.end(), layout->children().begin()));
        EXPECT_EQ(content->transform()->childCount(), static_cast<int>(pool.size()));
        for (std::size_t i = pool.size(); i < filled.size(); ++i) EXPECT_LT(filled[i], count); // past the rebuild, only real data
        layout->Clear();
        Eng::DestroyImmediate(layout);
    }
}
