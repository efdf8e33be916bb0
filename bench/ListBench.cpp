// A recycling list of 1000 rows against building all 1000 rows: what it costs to make the list,
// and to scroll it one step and draw the frame; then the mesh building of the drawn graphics
// against a plain image's. Prints both comparisons after the report.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USliceBarImage.h"
#include "framework/ui/graphic/UTextSpacing.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;
// Shared by the row template, the hand-placed rows, the list's cell height and the scroll range,
// so both ways of making the list keep the same geometry.
constexpr float kRowHeight = 100;

// Nanoseconds per iteration of each case, for the comparison printed at exit.
std::map<std::string, double>& Timings() {
    // Built on the first call rather than at namespace scope, so the printer's constructor can use
    // it during static initialisation.
    static std::map<std::string, double> sTimings;
    return sTimings;
}

// The first two fields are keys into Timings() and must match the names given to Timed() letter
// for letter; a mismatch silently drops the row from the table.
struct Comparison {
    const char* ours;
    const char* reference;
    const char* what;
};

struct Printer {
    Printer() { Timings(); } // made first, so it outlives this printer
    ~Printer() {
        const Comparison rows[] = {
            {"list make, recycling", "list make, all rows", "making a 1000-row list"},
            {"list scroll, recycling", "list scroll, all rows", "one scroll step and a frame"},
            {"mesh, sliced image", "mesh, simple image", "sliced image (9 quads)"},
            {"mesh, slice bar", "mesh, simple image", "slice bar (3 quads)"},
            {"mesh, line of 50 points", "mesh, simple image", "line, 49 segments"},
            {"mesh, spaced text", "mesh, text", "text of 20 characters, spaced"},
        };
        bool any = false;
        for (const Comparison& c : rows) {
            auto ours = Timings().find(c.ours), reference = Timings().find(c.reference);
            // A benchmark filter can leave either side unmeasured, so such a pair is skipped. The
            // test for zero also guards the division below.
            if (ours == Timings().end() || reference == Timings().end() || reference->second <= 0) continue;
            // The heading waits for the first pair that has both figures, so a run with none
            // prints nothing at all.
            if (!any) std::printf("\n%-34s %14s %14s %9s\n", "", "ours", "reference", "ratio");
            any = true;
            // The ratio is our time over the reference's, so below 1 means faster: 2,000 ns
            // against 8,000 ns prints 0.250x.
            std::printf("%-34s %11.0f ns %11.0f ns %8.3fx\n", c.what, ours->second, reference->second, ours->second / reference->second);
        }
    }
} sPrinter;

// Runs the state's loop and records its mean wall time per iteration under pName.
template <class F>
void Timed(benchmark::State& pState, const char* pName, F&& pStep) {
    // This clock is separate from the benchmark library's own timer, so pausing the state inside a
    // step would not take that time out of the table's figure.
    const auto start = Clock::now();
    for (auto _ : pState) pStep();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    // The library may call a benchmark several times with growing iteration counts. Each call
    // overwrites the entry, so the last run is the one that gets printed. For example, 3,000,000
    // ns over 1,500 iterations is stored as 2,000.
    if (pState.iterations() > 0) Timings()[pName] = ns / static_cast<double>(pState.iterations());
}

std::shared_ptr<Sprite> Bordered() {
    auto texture = std::make_shared<Texture2D>(64, 64);
    texture->SetPixels32(std::vector<Color32>(64 * 64, Color32{230, 180, 90, 255}));
    texture->Apply();
    // A border of 16 on each side of the 64-pixel square leaves a 32-pixel middle, which gives a
    // sliced image its corners, edges and centre.
    return Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
}

// A scroll view over the whole screen with a content object, and a row template: a sliced
// plate with a label.
struct ListScene {
    UiTestScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::shared_ptr<GameObject> row;

    ListScene() {
        RectTransform* view = UiTestScene::Place("Scroll", ui.root, 0, 0, 720, 1280);
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>().get();
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        content = UiTestScene::Place("Content", view, 0, 0, 720, 0);
        // Anchors and pivot all sit at the top centre, so position 0 lines the content's top up
        // with the view's top, and a greater height extends it downwards.
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        row = GameObject::CreateWith("Row", std::make_shared<RectTransform>());
        // The template stays inactive and outside the scene's root; Fill() switches on the copies.
        // This scene owns it, while the list is handed just a raw pointer, so the scene has to
        // outlive the list.
        row->SetActive(false);
        // A plate 92 high in a 100-high slot leaves a gap of 8 between neighbouring rows.
        static_cast<RectTransform*>(row->transform())->SetSizeDelta({680, kRowHeight - 8});
        auto* plate = row->AddComponent<Image>().get();
        plate->sprite = Bordered();
        plate->type = Image::Type::Sliced;
        auto* label = UiTestScene::Place("Label", row->transform(), 0, 0, 680, kRowHeight - 8)->gameObject()->AddComponent<Text>().get();
        label->fontSize = 36;
        label->alignment = TextAnchor::MiddleCenter;
    }

    // Both the recycling list and BuildAllRows() fill rows through this function, so they do the
    // same work per row. It expects the label to be the row's first child; another child placed
    // before it would break the lookup. Indices start at 0 and labels at 1, so index 999 reads
    // "Row 1000".
    static void Fill(GameObject* pRow, int pIndex) {
        pRow->SetActive(true);
        pRow->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text = "Row " + std::to_string(pIndex + 1);
    }

    // Every row made and filled, placed one under the other.
    void BuildAllRows() {
        // 1000 rows of 100 make the content 100,000 high. The last row, index 999, has its top at
        // -99,900 and ends exactly at the content's bottom edge.
        content->SetSizeDelta({720, kRows * kRowHeight});
        for (int i = 0; i < kRows; ++i) {
            auto copy = Instantiate(*row, content);
            auto* rt = static_cast<RectTransform*>(copy->transform());
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(i)});
            Fill(copy.get(), i);
        }
    }
    Lorq::UILayoutVertical* AddList(LorqTest::EngineHost& pHost) {
        auto* list = content->gameObject()->AddComponent<Lorq::UILayoutVertical>().get();
        list->cellHeight = kRowHeight;
        list->Init(row.get(), kRows, &Fill);
        pHost.Frame(); // the start step builds the pool
        return list;
    }
    // One step down the list, back to the top at its end.
    void Step(float& pY) {
        // A step of 37 is less than one row, so a new row comes into view about every 2.7 steps.
        // The range is 100,000 less the 1280 of the view, or 98,720. Position 1 is the top, so the
        // first step sets 1 - 37 / 98,720, about 0.9996. Step 2668 reaches 98,716, and the next
        // would pass the range, so it returns to 0.
        pY += 37;
        const float range = kRows * kRowHeight - 1280;
        if (pY > range) pY = 0;
        scroll->SetVerticalNormalizedPosition(1 - pY / range);
    }
};

void BM_ListMake_Recycling(benchmark::State& state) {
    // The host is declared before the scene so that it is destroyed after it; the scene's objects
    // need the engine while they are torn down.
    LorqTest::EngineHost host;
    ListScene scene;
    Timed(state, "list make, recycling", [&] {
        // AddList() also runs a host frame, so that frame is part of the measured time. Clearing
        // and destroying the list is timed too, and leaves the content free for the next iteration
        // to add a fresh one.
        auto* list = scene.AddList(host);
        benchmark::DoNotOptimize(list);
        list->Clear();
        DestroyImmediate(list);
    });
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ListMake_Recycling)->Unit(benchmark::kMicrosecond);

void BM_ListMake_AllRows(benchmark::State& state) {
    LorqTest::EngineHost host;
    ListScene scene;
    Timed(state, "list make, all rows", [&] {
        // The rows are removed again within the same timed step, otherwise they would pile up from
        // one iteration to the next. The loop takes child 0 until none is left, which relies on
        // DestroyImmediate detaching the object at once.
        scene.BuildAllRows();
        while (scene.content->childCount() > 0) DestroyImmediate(scene.content->GetChild(0)->gameObject());
    });
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ListMake_AllRows)->Unit(benchmark::kMicrosecond);

void BM_ListScroll_Recycling(benchmark::State& state) {
    LorqTest::EngineHost host;
    ListScene scene;
    auto* list = scene.AddList(host);
    HeadlessRenderer target(720, 1280);
    float y = 0;
    for (int i = 0; i < 400; ++i) { // every row's label drawn once
        scene.Step(y);
        SceneRenderer::Render(target);
    }
    Timed(state, "list scroll, recycling", [&] {
        scene.Step(y);
        SceneRenderer::Render(target);
    });
    // Read beside the same counter of the all-rows case, which is 1000, this shows how many row
    // objects recycling keeps.
    state.counters["objects"] = list->children().Count();
}
BENCHMARK(BM_ListScroll_Recycling)->Unit(benchmark::kMicrosecond);

void BM_ListScroll_AllRows(benchmark::State& state) {
    LorqTest::EngineHost host;
    ListScene scene;
    scene.BuildAllRows();
    HeadlessRenderer target(720, 1280);
    float y = 0;
    // One draw before the timing keeps first-draw costs out of the figure.
    SceneRenderer::Render(target);
    Timed(state, "list scroll, all rows", [&] {
        scene.Step(y);
        SceneRenderer::Render(target);
    });
    state.counters["objects"] = scene.content->childCount();
}
BENCHMARK(BM_ListScroll_AllRows)->Unit(benchmark::kMicrosecond);

// Mesh building alone, into a kept helper as the renderer does.
void MeshCase(benchmark::State& state, const char* pName, Graphic& pGraphic) {
    // Filling once before the loop lets the helper's buffers grow, so the timed fills measure mesh
    // building rather than that first growth.
    VertexHelper vh;
    pGraphic.FillMesh(vh);
    Timed(state, pName, [&] {
        pGraphic.FillMesh(vh);
        benchmark::DoNotOptimize(vh.vertices().data());
    });
    state.counters["vertices"] = vh.currentVertCount();
}

void BM_Mesh_SimpleImage(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    Image* img = UiTestScene::PlaceImage("Plain", ui.root, 0, 0, 300, 80);
    img->sprite = Bordered();
    MeshCase(state, "mesh, simple image", *img);
}
BENCHMARK(BM_Mesh_SimpleImage);

void BM_Mesh_SlicedImage(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    Image* img = UiTestScene::PlaceImage("Sliced", ui.root, 0, 0, 300, 80);
    img->sprite = Bordered();
    // The image type is the one difference from the plain case, which has the same size and
    // sprite, so the ratio shows the cost of slicing.
    img->type = Image::Type::Sliced;
    MeshCase(state, "mesh, sliced image", *img);
}
BENCHMARK(BM_Mesh_SlicedImage);

void BM_Mesh_SliceBar(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    auto* bar = UiTestScene::Place("Bar", ui.root, 0, 0, 300, 40)->gameObject()->AddComponent<Lorq::USliceBarImage>().get();
    bar->sprite = Bordered();
    bar->type = Image::Type::Sliced;
    bar->fillAmount = 0.6f;
    MeshCase(state, "mesh, slice bar", *bar);
}
BENCHMARK(BM_Mesh_SliceBar);

void BM_Mesh_ImageLine(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    auto* line = UiTestScene::Place("Line", ui.root, 0, 0, 720, 720)->gameObject()->AddComponent<Lorq::UImageLine>().get();
    // Points 14 apart run from x = 0 to 686, inside the 720-wide rectangle. The sine keeps y
    // between 200 and 400 and changes the slope along the line, so the segments do not all share
    // one direction.
    for (int i = 0; i < 50; ++i) line->AddPointer({14.0f * i, 300 + 100 * std::sin(0.3f * i)});
    MeshCase(state, "mesh, line of 50 points", *line);
}
BENCHMARK(BM_Mesh_ImageLine);

Text* Label(UiTestScene& pUi) {
    auto* text = UiTestScene::Place("Label", pUi.root, 0, 0, 700, 80)->gameObject()->AddComponent<Text>().get();
    // 23 characters, of which 20 are visible and three are spaces. The plain and the spaced case
    // share this label, so they differ just by the spacing component.
    text->text = "Best score 1,234,567 !!";
    text->fontSize = 40;
    return text;
}

void BM_Mesh_Text(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    MeshCase(state, "mesh, text", *Label(ui));
}
BENCHMARK(BM_Mesh_Text);

void BM_Mesh_SpacedText(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    Text* text = Label(ui);
    // The component goes on the label's own object before MeshCase() runs, so the untimed first
    // fill already includes it.
    text->gameObject()->AddComponent<Lorq::UTextSpacing>()->_textSpacing = 4;
    MeshCase(state, "mesh, spaced text", *text);
}
BENCHMARK(BM_Mesh_SpacedText);

} // namespace
