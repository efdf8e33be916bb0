// Cost of one typed character in a focused input field: the frame that takes it (filtering, the
// edit, the label's sideways scrolling), for a short text that fits and for long texts that
// scroll inside the 400-pixel field, up to a 10,000-character value; and the same frame with the
// screen drawn, for scale. Then a paste of a long text into the empty field, which scrolls the
// label across all of it.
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

InputField* MakeField(UiTestScene& pUi) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Image* back = UiTestScene::PlaceImage("Field", pUi.root, 100, 600, 400, 60);
    auto* field = back->gameObject()->AddComponent<InputField>().get();
    Text* label = UiTestScene::Place("Text", back->transform(), 10, 0, 380, 60)->gameObject()->AddComponent<Text>().get();
    label->fontSize = 28;
    label->alignment = TextAnchor::MiddleLeft;
    return field;
}

void PressKey(KeyCode pKey) {
    Input::InjectKeyDown(pKey);
    Input::InjectKeyUp(pKey);
}

void BM_InputFieldTypeOneCharacter(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    InputField* field = MakeField(ui);
    host.Frame();
    field->ActivateInputField();
    field->SetTextWithoutNotify(std::string(static_cast<std::size_t>(state.range(0)), 'w'));
    field->MoveTextEnd(false);
    host.Frame();
    HeadlessRenderer target(720, 1280);
    for (auto _ : state) {
        Input::InjectText("x");
        host.Frame();
        if (state.range(1)) SceneRenderer::Render(target);
        state.PauseTiming();
        PressKey(KeyCode::Backspace); // back to the value the next character goes into
        host.Frame();
        state.ResumeTiming();
    }
    state.counters["shown"] = static_cast<double>(field->textComponent()->text.size());
}
BENCHMARK(BM_InputFieldTypeOneCharacter)
    ->ArgsProduct({{5, 60, 250, 10000}, {0, 1}})
    ->ArgNames({"chars", "draw"})
    ->Unit(benchmark::kMicrosecond);

void BM_InputFieldPasteIntoEmpty(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    InputField* field = MakeField(ui);
    host.Frame();
    field->ActivateInputField();
    Input::SetClipboardText(std::string(static_cast<std::size_t>(state.range(0)), 'w'));
    std::size_t pasted = 0;
    for (auto _ : state) {
        Input::InjectKeyDown(KeyCode::LeftControl);
        PressKey(KeyCode::V);
        host.Frame();
        state.PauseTiming();
        pasted = field->text().size();
        Input::InjectKeyUp(KeyCode::LeftControl);
        field->SetTextWithoutNotify("");
        host.Frame();
        state.ResumeTiming();
    }
    state.counters["pasted"] = static_cast<double>(pasted);
}
BENCHMARK(BM_InputFieldPasteIntoEmpty)->Arg(1024)->Arg(4096)->Arg(16384)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
