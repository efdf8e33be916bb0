/*
 * Checks the player's stored counters, coins and rewards, and the round state kept in static
 * members. The player tests launch a game without warm pools, read the live totals through
 * GamePlayer, and in two cases look at the save file under the persistent directory. The last test
 * needs only a host without the framework, because it works on FightModel's statics alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "framework/app/TovlinApp.h"
#include "framework/persistence/SaverManager.h"
#include "game/FightModel.h"
#include "game/GConst.h"
#include "game/GamePlayer.h"
#include "game/GameRewardData.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;
namespace fs = std::filesystem;

std::string SaveText(const fs::path& pPersistent) {
    std::ifstream in(pPersistent / "ilcache" / "oir_lkl2.jss");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GamePlayerTest, AFreshInstallCountsOneEntryAndWritesIt) {
    LorqTest::GameField game({.warmPools = false});
    const auto& ids = GamePlayer::Game()->mIdData;
    // Fatal on a mismatch, since the next lines index the first entry. It must also run before
    // GetCount, which grows this same list.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].id, GConst::kLoginTimes);
    EXPECT_EQ(ids[0].value, 1);
    EXPECT_EQ(GamePlayer::Game()->GetCount(GConst::kPlayCountId), 0); // a first look adds a zero counter
    EXPECT_EQ(GamePlayer::Game()->mIdData.size(), 2u);
    // Runs frames until the text reaches the disk, so the prefix check below does not read too
    // early.
    ASSERT_GE(game.host().FrameUntil([&] { return SaveText(game.host().persistentDir()).find("\"value\":1") != std::string::npos; }), 0);
    EXPECT_EQ(SaveText(game.host().persistentDir()).rfind("{\"mGameData\":{\"mIdData\":[{\"id\":2,\"value\":1}", 0), 0u)
        << SaveText(game.host().persistentDir());
}

TEST(GamePlayerTest, ACorruptSaveIsKeptAsideAndTheGameStartsFresh) {
    // The JSON breaks off after "id":, so it cannot parse. The temporary stream closes at the end
    // of its statement, leaving the file complete before launch.
    LorqTest::GameField game({.warmPools = false, .beforeLaunch = [](const fs::path& pPersistent) {
                                  fs::create_directories(pPersistent / "ilcache");
                                  std::ofstream(pPersistent / "ilcache" / "oir_lkl2.jss") << "{\"mGameData\":{\"mIdData\":[{\"id\":";
                              }});
    ASSERT_TRUE(GamePlayer::Game());
    EXPECT_EQ(GamePlayer::Game()->GetCount(GConst::kLoginTimes), 1);
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(game.host().persistentDir() / "ilcache"))
        keptAside |= e.path().filename().string().starts_with("oir_lkl2.jss.corrupt-");
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(game.host().errors.empty());
}

TEST(GamePlayerTest, RewardsReachThePlayerTimesTheMultiplierTruncated) {
    LorqTest::GameField game({.warmPools = false});
    // 15 coins give 22.5, kept as 22; 3 stars give 4.5, kept as 4; the tickets stay at 0.
    GameRewardData::AddToPlayer({{GConst::kCoinId, 15}, {GConst::kStarId, 3}, {GConst::kTicketId, 9}}, 1.5f);
    EXPECT_EQ(GamePlayer::Asset()->GetCoin(), 22);
    EXPECT_EQ(GamePlayer::Game()->GetCount(GConst::kStarId), 4);
    EXPECT_EQ(GamePlayer::Asset()->GetTicket(), 0);
    // 22 - 23 would be -1, so the call is refused and the total stays whole.
    EXPECT_FALSE(GamePlayer::Asset()->AddCoin(-23, true)) << "a total never goes below zero";
    EXPECT_EQ(GamePlayer::Asset()->GetCoin(), 22);
    EXPECT_EQ(GameRewardData::GetAmountDes({GConst::kCoinId, 12345}), "12,345");
}

TEST(FightModelTest, TheNextFruitIsOfTemplateFourToSevenAndABombRoundHasNine) {
    LorqTest::TestHost host({.bootFramework = false});
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(FightModel::RandomChessIndex());
    // Set equality works both ways: no draw falls outside 4 to 7, and each of the four turns up.
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
    // Values unlike the expected ones, so the checks below pass only if ClearData resets them.
    FightModel::adTimesCount = 0;
    FightModel::levelScore = 77;
    FightModel::ClearData();
    EXPECT_EQ(FightModel::adTimesCount, 9);
    EXPECT_EQ(FightModel::levelScore, 0);
    EXPECT_EQ(FightModel::fullIdIndex, 1);
}

} // namespace
