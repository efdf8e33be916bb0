/*
 * Runs the real game on a TestHost, so that tests can place fruits and step the field. The
 * constructor resets the game's static state, starts the host with the launch scene, copies the
 * bundles into its streaming folder and runs frames until the game is entered and a field exists.
 * It can then load every fruit kind once and return the objects to their pools. Spawn takes fruits
 * from those pools, and StartRound clears the way for a round.
 */
#include "support/GameField.h"

#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/resources/ThingManager.h"
#include "framework/ui/UIManager.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GameApp.h"
#include "game/GameComponents.h"
#include "game/GamePlayer.h"
#include "game/MoLaunch.h"
#include "game/RankController.h"
#include "game/RateController.h"
#include "game/StartController.h"

namespace LorqTest {

using namespace ZK::Fruit::Vimble;

GameField::GameField(Options pOptions) {
    // The game's state is static and outlives a host, so it is reset before the launch scene can
    // read it.
    GameComponents::Register();
    GamePlayer::Reset();
    GameApp::state = GameState::None;
    GameApp::isEnterGame = false;
    FightModel::ClearData();
    TestHostOptions host;
    host.persistentDir = pOptions.persistentDir;
    host.openWindow = pOptions.openWindow;
    host.buildLaunchScene = [] { Eng::GameObject::Create("Launch")->AddComponent<MoLaunch>(); };
    mHost = std::make_unique<TestHost>(host);
    const std::filesystem::path bundles = pOptions.bundles.empty() ? std::filesystem::path(LORQ_GAME_BUNDLES) : pOptions.bundles;
    std::filesystem::copy(bundles, mHost->streamingDir() / "res", std::filesystem::copy_options::recursive);
    if (pOptions.beforeLaunch) pOptions.beforeLaunch(mHost->persistentDir());
    // Set before the frames that enter the game, so the rate window counts as already offered.
    if (!pOptions.offerRate) Lorq::PersistHelper::SetInt(RateController::kOpenOnceKey, 1);
    mHost->FrameUntil([] { return GameApp::isEnterGame && FightManager::Instance(); });
    if (!pOptions.warmPools || !field()) return;
    int loaded = 0;
    std::vector<std::shared_ptr<Eng::GameObject>> fruits;
    for (int k = 1; k <= 11; ++k)
        Lorq::TovlinApp::Thing()->GetThingGoInPool(FightManager::kFruitGroup, std::to_string(k), [&](const auto& pGo) {
            // Counts failed loads as well, since the wait below needs all 11 callbacks; only
            // objects that arrived are kept.
            ++loaded;
            if (pGo) fruits.push_back(pGo);
        });
    mHost->FrameUntil([&] { return loaded == 11; });
    // Handing them back after the wait leaves one object of each loaded kind ready for Spawn.
    for (auto& go : fruits)
        if (auto* item = go->GetComponent<FruitItem>()) field()->DispiseFruit(item);
}

GameField::~GameField() {
    // The host goes first, while the game's state is still intact for its shutdown; the resets
    // then leave nothing for the next test.
    mHost.reset();
    GamePlayer::Reset();
    GameApp::state = GameState::None;
    GameApp::isEnterGame = false;
    FightModel::ClearData();
}

FightManager* GameField::field() const { return FightManager::Instance(); }

FruitItem* GameField::Spawn(int pKind, Eng::Vector3 pPos, bool pFalling) {
    FruitItem* item = nullptr;
    Lorq::TovlinApp::Thing()->GetThingGoInPool(FightManager::kFruitGroup, std::to_string(pKind), [&](const auto& pGo) {
        if (!pGo) return;
        pGo->transform()->SetParent(field()->fruitHolder);
        item = pGo->template GetComponent<FruitItem>();
        item->OnBorn();
        item->SetPos(pPos);
        if (pFalling) item->AddRigidy();
        FightModel::AddItem(item);
    });
    // Set inside the callback, so it stays null when no object was delivered.
    return item;
}

bool GameField::StepUntil(const std::function<bool()>& pDone, int pMaxSteps) {
    for (int i = 0; i < pMaxSteps; ++i) {
        if (pDone()) return true;
        mHost->PhysicsSteps(1);
    }
    // Looks once more after the last step; with pMaxSteps 0 the condition is still tested once.
    return pDone();
}

Eng::Vector2 GameField::ScreenAt(float pWorldX) const {
    // Only the x is of interest; the y returned is that of world height 0.
    const Eng::Vector3 p = Eng::Camera::main()->WorldToScreenPoint({pWorldX, 0, 0});
    return {p.x, p.y};
}

void GameField::StartRound() {
    // The start window leaves as a round starts and the player closes the leaderboard shown at
    // game over; their dims would take the field's presses.
    if (auto* start = Lorq::TovlinApp::UI()->Find<StartController>(); start && start->HasGameObject()) start->HideSelf(false);
    // false skips the transition, so no dim is left fading over the field.
    if (auto* rank = Lorq::TovlinApp::UI()->Find<RankController>(); rank && rank->HasGameObject()) rank->HideSelf(false);
    field()->StartFight();
    GameApp::state = GameState::Ready;
    mHost->Frame(); // the cleared fruits go at the end of the frame
}

} // namespace LorqTest
