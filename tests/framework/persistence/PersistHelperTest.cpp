/*
 * Checks the typed reads and writes PersistHelper offers over PlayerPrefs, including what comes
 * back for missing or malformed values. Each test starts from an empty store because the fixture
 * closes PlayerPrefs before and after it.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/PersistHelper.h"

namespace {

using Lorq::PersistHelper;

class PersistHelperTest : public ::testing::Test {
protected:
    void SetUp() override { Eng::PlayerPrefs::Close(); } // memory-only store, empty
    void TearDown() override { Eng::PlayerPrefs::Close(); }
};

TEST_F(PersistHelperTest, MissingKeysReadAsDefaults) {
    EXPECT_EQ(PersistHelper::GetInt("missing"), 0);
    EXPECT_EQ(PersistHelper::GetString("missing"), "");
    EXPECT_EQ(PersistHelper::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PersistHelper::LoadUDID(), "");
    EXPECT_FALSE(PersistHelper::HasKey("missing"));
    PersistHelper::Delete("missing"); // no effect, no failure
}

TEST_F(PersistHelperTest, FloatsAreStoredAsTextAndParsedBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is short but still exact: 0.1 reads back as the same float.
    const Case cases[] = {{1.5f, "1.5"}, {0.1f, "0.1"}, {-3.0f, "-3"}, {1e-5f, "1e-05"}};
    for (const Case& c : cases) {
        PersistHelper::SetFloat("f", c.value);
        EXPECT_EQ(PersistHelper::GetString("f"), c.text);
        EXPECT_EQ(PersistHelper::GetFloat("f"), c.value);
    }
    struct Stored {
        const char* text;
        float value;
    };
    // The whole text must be a number, so 2.5x gives 0 and not 2.5. Spaces around it, a plus sign
    // and a capital E are accepted.
    const Stored stored[] = {{"abc", 0.0f}, {"", 0.0f}, {"2.5x", 0.0f}, {" 2.5 ", 2.5f}, {"+4", 4.0f}, {"1E-05", 1e-5f}};
    for (const Stored& s : stored) {
        PersistHelper::SetString("f", s.text);
        EXPECT_EQ(PersistHelper::GetFloat("f"), s.value) << s.text;
    }
}

TEST_F(PersistHelperTest, DeviceIdIsWrittenOnceAndOnlyWhenLongerThanTenCharacters) {
    PersistHelper::SaveUDID("0123456789"); // 10: too short
    EXPECT_FALSE(PersistHelper::HasKey(PersistHelper::kUdid));
    // Length counts characters: a byte count of 12 would have let this one through.
    PersistHelper::SaveUDID("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"); // 6 characters, 12 bytes
    EXPECT_FALSE(PersistHelper::HasKey(PersistHelper::kUdid));
    PersistHelper::SaveUDID("01234567890"); // 11
    EXPECT_EQ(PersistHelper::LoadUDID(), "01234567890");
    PersistHelper::SaveUDID("another-device-id");
    EXPECT_EQ(PersistHelper::LoadUDID(), "01234567890");
    // The literal key pins the name in the store; under another name, ids already saved would no
    // longer be found.
    EXPECT_EQ(Eng::PlayerPrefs::GetString("game_kudid_1_xf"), "01234567890");
}

TEST_F(PersistHelperTest, IntsAndStringsRoundTripAndDelete) {
    PersistHelper::SetInt("i", -7);
    PersistHelper::SetString("s", "v");
    EXPECT_EQ(PersistHelper::GetInt("i"), -7);
    EXPECT_EQ(PersistHelper::GetString("s"), "v");
    PersistHelper::Delete("i");
    EXPECT_FALSE(PersistHelper::HasKey("i"));
    // A deleted int reads as 0 like a missing one, so only HasKey tells it from a stored 0.
    EXPECT_EQ(PersistHelper::GetInt("i"), 0);
}

} // namespace
