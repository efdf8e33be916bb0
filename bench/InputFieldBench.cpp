// Cost of one typed character in a focused input field: the frame that takes it (filtering, the
// edit, the label's sideways scrolling), for a short text that fits and for long texts that
// scroll inside the 400-pixel field; and the same frame with the screen drawn, for scale.
#include <benchmark/benchmark.h>

#include "engine/core/Input.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

void BM_InputFieldTypeOneCharacter(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Image* back = UiTestScene::PlaceImage("Field", ui.root, 100, 600, 400, 60);
    auto* field = back->gameObject()->AddComponent<InputField>().get();
    Text* label = UiTestScene::Place("Text", back->transform(), 10, 0, 380, 60)->gameObject()->AddComponent<Text>().get();
    label->fontSize = 28;
    label->alignment = TextAnchor::MiddleLeft;
    host.Frame();
    field->ActivateInputField();
    const std::string start(static_cast<std::size_t>(state.range(0)), 'w');
    HeadlessRenderer target(720, 1280);
    for (auto _ : state) {
        state.PauseTiming();
        field->SetTextWithoutNotify(start);
        field->MoveTextEnd(false);
        state.ResumeTiming();
        Input::InjectText("x");
        host.Frame();
        if (state.range(1)) SceneRenderer::Render(target);
    }
    state.counters["shown"] = static_cast<double>(label->text.size());
}
BENCHMARK(BM_InputFieldTypeOneCharacter)->ArgsProduct({{5, 60, 250}, {0, 1}})->ArgNames({"chars", "draw"})->Unit(benchmark::kMicrosecond);

} // namespace
