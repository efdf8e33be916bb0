/*
 * Checks currency bookkeeping on two levels. AssetData holds a balance with the day's counters and
 * accepts or refuses a change; AssetModel picks the currency by type and, for an accepted change,
 * raises assetUpdate with the balance before and after and calls RefreshAsset if asked to.
 * OnNewDay clears the counters and leaves the balances. The last tests pin down the display texts
 * and the JSON layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/kit/AssetModel.h"

namespace Lorq::Kit {
namespace {

// Counts the calls of the refresh hook, so a test can tell whether an add reached it.
struct Wallet : AssetModel {
    int refreshes = 0;
    void RefreshAsset() override { ++refreshes; }
};

struct Event {
    PlayerAssetType type;
    std::int64_t before, after;
    // Lets whole vectors be compared, so that a missing, extra or reordered event fails.
    bool operator==(const Event&) const = default;
};

TEST(AssetModelTest, AddsRefusalsAndTodaysCounters) {
    struct Case {
        const char* what;
        std::int64_t start;
        std::vector<std::int64_t> adds;
        std::vector<bool> results;
        std::int64_t all, obtain, add;
    };
    // In the second case 20 + 10 makes all 30, with obtain and add at 10; then -15 makes all 15,
    // obtain would be -5 and is held at 0, and add stays 10. In the fourth, obtain is 50 - 20 + 5
    // = 35 while add is 50 + 5 = 55.
    const Case cases[] = {
        {"overspending is refused", 3, {-5}, {false}, 3, 0, 0},
        {"obtain clamps at 0, add counts gains only", 20, {10, -15}, {true, true}, 15, 0, 10},
        {"spending everything is fine", 7, {-7}, {true}, 0, 0, 0},
        {"gains and losses net out in obtain", 0, {50, -20, 5}, {true, true, true}, 35, 35, 55},
        {"an overflowing gain is refused", INT64_MAX - 1, {5}, {false}, INT64_MAX - 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetData data;
        data.all = c.start;
        // adds and results are read by the same index, so a new case needs them equally long.
        for (size_t i = 0; i < c.adds.size(); ++i) EXPECT_EQ(data.Add(c.adds[i]), c.results[i]) << i;
        EXPECT_EQ(data.all, c.all);
        EXPECT_EQ(data.obtain, c.obtain);
        EXPECT_EQ(data.add, c.add);
    }
}

TEST(AssetModelTest, ModelAddRaisesTheEventAndRefreshesOnlyWhenAccepted) {
    Wallet wallet;
    wallet.coin.all = 3;
    std::vector<Event> events;
    wallet.assetUpdate.Add([&](PlayerAssetType t, std::int64_t a, std::int64_t b) { events.push_back({t, a, b}); });

    EXPECT_FALSE(wallet.Add(PlayerAssetType::Coin, -5, true));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(wallet.refreshes, 0);

    EXPECT_TRUE(wallet.Add(PlayerAssetType::Coin, 10, true));
    EXPECT_TRUE(wallet.Add(PlayerAssetType::Token, 250, false));
    EXPECT_TRUE(wallet.Add(PlayerAssetType::None, 99, false)); // nothing changes, the event carries 0 and 0
    // Three adds were accepted but only the coin one passed true, and the refused add passed true
    // without effect, so the count is 1.
    EXPECT_EQ(wallet.refreshes, 1);
    EXPECT_EQ(events,
              (std::vector<Event>{{PlayerAssetType::Coin, 3, 13}, {PlayerAssetType::Token, 0, 250}, {PlayerAssetType::None, 0, 0}}));
    EXPECT_EQ(wallet.GetCoin(), 13);
    EXPECT_EQ(wallet.GetAssetAdd(PlayerAssetType::Coin), 10);
    EXPECT_EQ(wallet.GetAssetObtain(PlayerAssetType::Token), 250);
    EXPECT_EQ(wallet.GetAsset(PlayerAssetType::None), 0);

    wallet.OnNewDay();
    EXPECT_EQ(wallet.GetAssetObtain(PlayerAssetType::Coin), 0);
    EXPECT_EQ(wallet.GetAssetAdd(PlayerAssetType::Token), 0);
    EXPECT_EQ(wallet.GetToken(), 250);
}

TEST(AssetModelTest, Texts) {
    Wallet wallet;
    wallet.coin.all = 1234567;
    wallet.token.all = 12345;
    wallet.ticket.all = 9876543210;
    // Coins get two decimals without scaling, so 1234567 reads 1234567.00, while the token text
    // counts in hundredths, so 12345 reads 123.45. GetStr shows the raw number with thousands
    // separators.
    EXPECT_EQ(wallet.GetCoinStr(), "1234567.00");
    EXPECT_EQ(wallet.GetStr(PlayerAssetType::Token), "12,345");
    EXPECT_EQ(wallet.GetTokenStr(), "123.45");
    EXPECT_EQ(wallet.GetTicketStr(), "9,876,543,210");
    EXPECT_EQ(wallet.GetStr(PlayerAssetType::None), "0");
    EXPECT_EQ(AssetModel::FormatCoin(1000), "1,000");
    // The fraction is padded to two digits: 5 reads 0.05, not 0.5.
    EXPECT_EQ(AssetModel::FormatToken(5), "0.05");
}

// The derived save data writes the three currencies in this order with 64-bit values.
TEST(AssetModelTest, SavedLayout) {
    Wallet wallet;
    wallet.coin = {5000000000, 1, 2};
    // Converted through the base type, so that the text is made from AssetModel and not from
    // Wallet with its test counter.
    EXPECT_EQ(Eng::Json::ToText(static_cast<const AssetModel&>(wallet)),
              R"({"coin":{"all":5000000000,"obtain":1,"add":2},"token":{"all":0,"obtain":0,"add":0},)"
              R"("ticket":{"all":0,"obtain":0,"add":0}})");
}

} // namespace
} // namespace Lorq::Kit
