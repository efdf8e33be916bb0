#pragma once
#include <memory>

#include "framework/persistence/SaverData.h"
#include "game/PersistAssetData.h"
#include "game/PersistGameData.h"

namespace ZK::Fruit::Vimble {

// The player's save file "oir_lkl2" (plain JSON): counters, then assets.
class GamePlayer : public Lorq::SaverData {
public:
    static constexpr const char* kFileName = "oir_lkl2";

    PersistGameData mGameData;
    PersistAssetData mAssetData;

    // Loads the file, or makes a fresh one (an unreadable file is kept aside); then the daily
    // board's new-day and new-player facts apply.
    static void Load();
    // Marks the file changed; the save manager writes it soon after.
    static void SaveAll();
    static PersistGameData* Game();
    static PersistAssetData* Asset();
    static GamePlayer* instance() { return mPersistInstance.get(); }
    // Forgets the loaded player, as a new process would.
    static void Reset() { mPersistInstance.reset(); }

private:
    static inline std::shared_ptr<GamePlayer> mPersistInstance;
};
ENG_JSON_FIELDS(GamePlayer, mGameData, mAssetData)

} // namespace ZK::Fruit::Vimble
