/*
 * Starts the game, begins and restarts rounds, and passes requests on to the ads and the main
 * window. EnterGame loads the player's data before it opens the windows and counts the entry. A
 * restart stores the score first and only then begins the new round, because BeginRound clears the
 * field.
 */
#include "game/GameApp.h"

#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/EventReporter.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/GConst.h"
#include "game/GamePlayer.h"
#include "game/GameRuntimeData.h"
#include "game/GameSys.h"
#include "game/MainVController.h"
#include "game/StartController.h"

namespace ZK::Fruit::Vimble {

void GameApp::EnterGame() {
    GameSys::Init();
    GamePlayer::Load();
    InitAd();
    InitModule();
    PlayBg();
    if (PersistGameData* game = GamePlayer::Game()) game->SaveId(GConst::kLoginTimes);
    isEnterGame = true;
}

void GameApp::InitAd() { Lorq::TovlinApp::Ad()->StartInit(); }

void GameApp::InitModule() {
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    ui->Open<StartController>();
    ui->Open<MainVController>();
}

void GameApp::PlayBg() { Lorq::TovlinApp::Sound()->PlayBgm("bgm"); }

void GameApp::ShowFull(int pId) {
    Lorq::AdManager* ads = Lorq::TovlinApp::Ad();
    if (!ads->HasFull()) return;
    // The callback receives only a result code, so the placement is remembered here. When no ad is
    // ready, the earlier id stays.
    GameRuntimeData::lastFullId = pId;
    ads->ShowFull(&GameApp::FullCallback);
}

void GameApp::FullCallback(Lorq::AdErrorCode pCode) {
    if (pCode == Lorq::AdErrorCode::None && GameRuntimeData::lastFullId == GConst::kFullClose) EventReporter::LogFullSuccess("close");
}

void GameApp::SendMainCommand(int pCommand) { Lorq::TovlinApp::UI()->SendCommand<MainVController>(pCommand); }

void GameApp::ShowMergePoints(Eng::Vector3 pAt, int pPoints) {
    // Without an open main window the points are simply not shown.
    if (MainVController* mainv = Lorq::TovlinApp::UI()->Find<MainVController>()) mainv->ShowMergePoints(pAt, pPoints);
}

bool GameApp::IsRoundInPlay() { return state == GameState::Ready || state == GameState::StandBy || state == GameState::InProgress; }

void GameApp::BeginRound() {
    if (PersistGameData* game = GamePlayer::Game()) game->SaveId(GConst::kPlayCountId);
    if (FightManager* field = FightManager::Instance()) field->ClearData();
    // The state turns to Ready only after the field is cleared, and the main window is told last.
    state = GameState::Ready;
    SendMainCommand(kCmdScore);
}

bool GameApp::RestartRound() {
    // After game over or during the final score count nothing is changed and the caller gets
    // false.
    if (!IsRoundInPlay()) return false;
    KeepBestScore();
    BeginRound();
    return true;
}

void GameApp::KeepBestScore() {
    PersistAssetData* asset = GamePlayer::Asset();
    if (!asset || FightModel::levelScore < asset->GetCoin()) return;
    // Compared before SetCoin overwrites the old best. With a best of 500, a score of 480 has
    // already returned, 500 is set again without saving, and 620 is set and saved.
    const bool changed = FightModel::levelScore != asset->GetCoin();
    asset->SetCoin(FightModel::levelScore, false);
    // A new best is kept even when the player quits before the next round counts it.
    if (changed) GamePlayer::SaveAll();
}

} // namespace ZK::Fruit::Vimble
