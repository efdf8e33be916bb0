#include "game/MoLaunch.h"

#include "engine/core/Input.h"
#include "framework/app/TovlinApp.h"
#include "framework/resources/LanguageManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/scheduling/TimerManager.h"
#include "game/GameApp.h"

namespace ZK::Fruit::Vimble {

namespace {
void UnloadLaunch() { Lorq::TovlinApp::Scene()->UnloadSceneAsync(MoLaunch::kLaunchScene, nullptr); }
} // namespace

void MoLaunch::Start() {
    Lorq::TovlinApp::Init();
    // The table is asked for first, so it is there before the first window builds its labels.
    Lorq::TovlinApp::Lang()->UseMultiLang();
    Eng::Handle<Eng::Component> self(std::static_pointer_cast<Eng::Component>(shared_from_this()));
    sMapError.clear();
    Lorq::TovlinApp::Scene()->LoadMapAsync(
        kMapName,
        [self] {
            if (auto* launch = static_cast<MoLaunch*>(self.Get())) launch->OnMapLoaded();
        },
        [](const std::string& pWhy) { sMapError = pWhy.empty() ? "it did not load" : pWhy; });
}

void MoLaunch::OnMapLoaded() {
    GameApp::EnterGame();
    // The launch scene may be gone by then (key A): the unload asks for nothing of this object.
    Lorq::TovlinApp::Timer()->WaitGameSecond(kUnloadDelay, &UnloadLaunch);
}

void MoLaunch::UnloadScene() { UnloadLaunch(); }

void MoLaunch::Update() {
    if (Eng::Input::GetKeyDown(Eng::KeyCode::A)) UnloadScene();
}

} // namespace ZK::Fruit::Vimble
