/*
 * Keeps the player's save in one shared instance that the rest of the game reaches through Game
 * and Asset. Both return null before Load and after Reset, so callers check or make sure Load has
 * run.
 */
#include "game/GamePlayer.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKit.h"
#include "framework/persistence/SaverManager.h"

namespace ZK::Fruit::Vimble {

void GamePlayer::Load() {
    mPersistInstance = Lorq::TovlinApp::Saver()->Load<GamePlayer>(kFileName, Lorq::SaverType::File);
    if (!mPersistInstance) {
        // The save manager refused the name or kind: play on with counters that are not kept.
        Lorq::TLogger::Error(std::string("GamePlayer: save \"") + kFileName + "\" could not be opened; progress is not kept");
        mPersistInstance = std::make_shared<GamePlayer>();
        // Leaves before the board checks, so neither the new-day step nor the first save applies
        // to these counters.
        return;
    }
    Lorq::Kit::BoardManager* board = Lorq::Kit::TovlinKit::Board();
    if (board && board->isNewDay) Asset()->OnNewDay();
    // Comes after OnNewDay, so a new player's first save includes its changes.
    if (board && board->isNewPlayer) SaveAll();
}

void GamePlayer::SaveAll() {
    if (mPersistInstance) Lorq::TovlinApp::Saver()->Save(kFileName);
}

PersistGameData* GamePlayer::Game() { return mPersistInstance ? &mPersistInstance->mGameData : nullptr; }
PersistAssetData* GamePlayer::Asset() { return mPersistInstance ? &mPersistInstance->mAssetData : nullptr; }

} // namespace ZK::Fruit::Vimble
