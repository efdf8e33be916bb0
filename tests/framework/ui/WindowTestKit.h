#pragma once
// Window classes and bundles for the window framework's tests: every window records its hooks,
// templates are written into the host's built-in bundle folder as real UIModule bundles.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "framework/app/ModuleHub.h"
#include "framework/ui/BUController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowLoadHelper.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"

namespace LorqTest {

// Hook calls of every test window, as "Class.Hook" in call order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> sLog;
    return sLog;
}
inline int HookCount(const std::string& pEntry) {
    int n = 0;
    for (const auto& e : HookLog()) n += e == pEntry ? 1 : 0;
    return n;
}

template <class Self>
class RecordingWindow : public Lorq::BUController {
public:
    std::vector<int> commands;

    bool OnUIOpenRequest() override { return Note("OpenRequest"), allowOpen; }
    void OnCommand(int pCmd) override { commands.push_back(pCmd); }
    void OnUIInit() override { Note("Init"); }
    void OnUIWillShow() override { Note("WillShow"), BUController::OnUIWillShow(); }
    void OnUIShown() override { Note("Shown"), BUController::OnUIShown(); }
    void OnUIWillHide() override { Note("WillHide"), BUController::OnUIWillHide(); }
    void OnUIHided() override { Note("Hided"), BUController::OnUIHided(); }
    void OnUIDispose() override { Note("Dispose"), BUController::OnUIDispose(); }

    bool allowOpen = true;

protected:
    void Note(const char* pHook) const { HookLog().push_back(name + "." + pHook); }
};

// Module "testwin": "Plain" (no transition) and "Ease" (pop-in with a dimmed background).
struct PlainWindow : RecordingWindow<PlainWindow> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Plain"; }
};
struct EaseWindow : RecordingWindow<EaseWindow> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Ease"; }
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top; }
};
// A window whose module lacks its template.
struct MissingWindow : RecordingWindow<MissingWindow> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Nowhere"; }
};
// Module "other", loaded on its own.
struct OtherWindow : RecordingWindow<OtherWindow> {
    std::string uiName() const override { return "other"; }
    std::string prefabName() const override { return "Plain"; }
};
// N windows of one layer, all of module "testwin".
template <int N, Lorq::UViewLayer L = Lorq::UViewLayer::Top>
struct LayerWindow : RecordingWindow<LayerWindow<N, L>> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Plain"; }
    Lorq::UViewLayer layer() const override { return L; }
};

inline const char* kPlainTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [400, 300]}}]
})";

inline const char* kEaseTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "Image", "color": "#00000000"}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [400, 300]},
                "components": [{"type": "CanvasGroup"}, {"type": "UWinEaseAnim", "bgAlpha": 0.5}]}]
})";

// A window as the game draws them: a dimmed background, a panel, a title, three buttons.
inline const char* kBusyTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "UImage", "color": "#00000030"}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [560, 700]}, "components": [{"type": "UImage", "color": "#F4E9D8"}],
    "children": [
      {"name": "Title", "rect": {"sizeDelta": [480, 90], "anchoredPosition": [0, 250]},
       "components": [{"type": "UText", "text": "Best score", "fontSize": 40, "alignment": "MiddleCenter", "color": "#5A3A1E"}]},
      {"name": "A", "rect": {"sizeDelta": [240, 96], "anchoredPosition": [0, 60]}, "components": [{"type": "UImage", "color": "#30C060"}]},
      {"name": "B", "rect": {"sizeDelta": [240, 96], "anchoredPosition": [0, -60]}, "components": [{"type": "UImage", "color": "#3080F0"}]},
      {"name": "C", "rect": {"sizeDelta": [240, 96], "anchoredPosition": [0, -180]}, "components": [{"type": "UImage", "color": "#F05030"}]}]}]
})";

// The manifest and the "testwin" and "other" modules (plus extra templates for "testwin").
// pPlain replaces the "Plain" template (benchmarks draw busier windows).
inline void WriteWindowBundles(const std::map<std::string, std::string>& pExtra = {}, const char* pPlain = kPlainTemplate) {
    WriteManifest();
    Eng::BundleWriter testwin(Lorq::GameConst::kBundleOffset);
    testwin.Add("Plain", Eng::AssetKind::Template, pPlain);
    testwin.Add("Ease", Eng::AssetKind::Template, kEaseTemplate);
    for (const auto& [name, json] : pExtra) testwin.Add(name, Eng::AssetKind::Template, json);
    WriteBundle(Lorq::AssetSubType::UIModule, "testwin", testwin);
    Eng::BundleWriter other(Lorq::GameConst::kBundleOffset);
    other.Add("Plain", Eng::AssetKind::Template, kPlainTemplate);
    WriteBundle(Lorq::AssetSubType::UIModule, "other", other);
}

} // namespace LorqTest
