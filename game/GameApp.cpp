/*
 * Brings the game up in a fixed order and passes interstitials and main window commands on to the
 * framework. EnterGame hooks the ad listener before ads start, and loads the save before the
 * windows open and the entry is counted in it. isEnterGame turns true only after all of that has
 * run.
 */
#include "game/GameApp.h"

#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/EventReporter.h"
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
    // Set before the ad is shown, because FullCallback gets only a result code and reads the
    // placement from here.
    GameRuntimeData::lastFullId = pId;
    ads->ShowFull(&GameApp::FullCallback);
}

void GameApp::FullCallback(Lorq::AdErrorCode pCode) {
    // Failed ads and placements other than 1001 are not reported.
    if (pCode == Lorq::AdErrorCode::None && GameRuntimeData::lastFullId == GConst::kFullClose)
        EventReporter::LogFullSuccess("close");
}

void GameApp::SendMainCommand(int pCommand) { Lorq::TovlinApp::UI()->SendCommand<MainVController>(pCommand); }

} // namespace ZK::Fruit::Vimble
