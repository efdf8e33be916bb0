/*
 * Checks MixTool's reversible scramblers, its AES calls and its small helpers, mostly against
 * fixed bytes. Many tests encode, compare with a known result and decode again, so both directions
 * are pinned to the stored format as well as to each other. SetUp restores the default keys first,
 * because FmtPassword and the text scrambler read them from MixKeys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/base/TvGameException.h"
#include "framework/persistence/AlgorTool.h"
#include "framework/persistence/MixKeys.h"
#include "framework/persistence/MixTool.h"

namespace {

using Lorq::MixTool;
using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return {s.begin(), s.end()}; }

class MixToolTest : public ::testing::Test {
protected:
    void SetUp() override { Lorq::MixKeys::ResetToDefaults(); }
};

TEST_F(MixToolTest, StreamMixByteDataXorsWithKeyBytesAndIsItsOwnInverse) {
    Bytes data = B("{\"a\":1}");
    MixTool::StreamMixByteData(data, "r8Lw2Nq5x");
    // The first byte is '{' (0x7b) XOR 'r' (0x72) = 0x09. The key has nine characters, so these
    // seven bytes do not wrap it.
    EXPECT_EQ(data, (Bytes{0x09, 0x1a, 0x2d, 0x55, 0x08, 0x7f, 0x0c}));
    MixTool::StreamMixByteData(data, "r8Lw2Nq5x");
    EXPECT_EQ(data, B("{\"a\":1}"));
}

TEST_F(MixToolTest, EveryScramblerRefusesAnEmptyKey) {
    Bytes data = B("abc");
    EXPECT_THROW(MixTool::StreamMixByteData(data, ""), Lorq::TvGameException);
    EXPECT_THROW(MixTool::StreamAddCrypt("abc", ""), Lorq::TvGameException);
    EXPECT_THROW(MixTool::StreamSubCrypt("abc", ""), Lorq::TvGameException);
    EXPECT_THROW(MixTool::EncodeByteAll(data, 3, ""), Lorq::TvGameException);
    EXPECT_THROW(MixTool::DecodeByteAll(data, 3, ""), Lorq::TvGameException);
    // The refusals come before any byte is changed.
    EXPECT_EQ(data, B("abc"));
}

TEST_F(MixToolTest, TextScramblerUsesTheSettingKeyAndReplacesBrokenUtf8) {
    // Default key "Vq4mXr8Tz2LpN".
    std::string line = "name|md5|12\n";
    std::string scrambled = MixTool::EncodeBaseStr(line);
    EXPECT_EQ(scrambled, std::string("8\x10Y\x08$\x1f\\a\x06\x03~z"));
    // Text and key are both ASCII here, so each XOR stays below 0x80 and is valid UTF-8. That is
    // what lets the line come back unchanged; bytes replaced on the way could not.
    EXPECT_EQ(MixTool::DecodeBaseStr(scrambled), line);
    // "é" scrambles to 0x95 0xD8, which is not UTF-8: two replacement characters.
    EXPECT_EQ(MixTool::EncodeBaseStr("\xc3\xa9"), "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(MixToolTest, AdditiveStreamSkipsUnderscoresAndFoldsPastY) {
    // An underscore passes unchanged and uses up no key character. In the first case 'o' moves by
    // 2 under 'e', the underscore is skipped, and 'w' moves by 1 under 'y'. Near the end 'x' + 2 =
    // 122 reaches 'z' and drops by 80 to 42, an asterisk.
    struct Case {
        const char* src;
        const char* key;
        const char* out;
    };
    const Case cases[] = {
        {"hello_world_xyz", "key", "jgmnq_xqtmf_**,"},
        {"Zz_yY", "ab", "[,_*["}, // 'z'+2 and 'y'+1 reach 'z' and drop by 80
        {"___", "k", "___"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MixTool::StreamAddCrypt(c.src, c.key), c.out) << c.src;
        EXPECT_EQ(MixTool::StreamSubCrypt(c.out, c.key), c.src) << c.src;
    }
    // Takes each letter in both cases through a five-character key, to show that folded values are
    // told apart on the way back.
    std::string all;
    for (char ch = 'a'; ch <= 'z'; ++ch) all += std::string(1, ch) + "_" + std::string(1, static_cast<char>(ch - 32));
    EXPECT_EQ(MixTool::StreamSubCrypt(MixTool::StreamAddCrypt(all, "Lorq7"), "Lorq7"), all);
}

TEST_F(MixToolTest, TrailerXorUsesLowByteOfEachUtf16KeyUnit) {
    // U+0100 has low byte 0x00, U+00E9 has 0xE9: UTF-8 bytes of the key would give other values.
    Bytes data = {0x10, 0x20, 0x30};
    Bytes encoded = MixTool::EncodeByteAll(data, 3, "\xc4\x80\xc3\xa9");
    // The two key units are used in turn: 0x10 ^ 0x00 = 0x10, 0x20 ^ 0xE9 = 0xC9, 0x30 ^ 0x00 =
    // 0x30. EncodeByteAll must leave data itself alone, because data is compared again below.
    Bytes expected = {0x10, 0xC9, 0x30};
    expected.insert(expected.end(), MixTool::kLastWorld, MixTool::kLastWorld + 17);
    EXPECT_EQ(encoded, expected);

    Bytes copy = encoded;
    EXPECT_EQ(MixTool::DecodeByteAll(copy, static_cast<int>(copy.size()), "\xc4\x80\xc3\xa9"), data);
    EXPECT_EQ(Bytes(copy.begin(), copy.begin() + 3), data); // decoded in place as well
}

TEST_F(MixToolTest, TrailerXorLeavesAlreadyEncodedOrPlainBuffersAlone) {
    Bytes encoded = MixTool::EncodeByteAll(B("payload"), 7, "key");
    // A buffer that already ends in the trailer is returned as it is; a second XOR would undo the
    // first.
    EXPECT_EQ(MixTool::EncodeByteAll(encoded, static_cast<int>(encoded.size()), "key"), encoded);

    Bytes plain = B("no trailer here, long enough");
    Bytes before = plain;
    EXPECT_EQ(MixTool::DecodeByteAll(plain, static_cast<int>(plain.size()), "key"), before);
    EXPECT_EQ(plain, before);

    Bytes shortData = B("tiny"); // shorter than the trailer: cannot be encoded yet
    // 4 data bytes and the 17-byte trailer make 21.
    EXPECT_EQ(MixTool::EncodeByteAll(shortData, 4, "key").size(), 21u);
    EXPECT_EQ(MixTool::DecodeByteAll(shortData, 4, "key"), shortData);
    EXPECT_THROW(MixTool::EncodeByteAll(shortData, 5, "key"), Lorq::TvGameException);
}

TEST_F(MixToolTest, FmtPasswordPadsWithFillCharOrCuts) {
    EXPECT_EQ(MixTool::FmtPassword(""), std::string(32, 'w'));
    EXPECT_EQ(MixTool::FmtPassword("abc"), "abc" + std::string(29, 'w'));
    std::string forty = "0123456789012345678901234567890123456789";
    EXPECT_EQ(MixTool::FmtPassword(forty), forty.substr(0, 32));
    EXPECT_EQ(MixTool::FmtPassword(forty.substr(0, 32)), forty.substr(0, 32));
}

TEST_F(MixToolTest, AesTextAndByteForms) {
    struct Case {
        const char* plain;
        const char* key;
        const char* cipher;
    };
    // The last key has 35 characters and is cut to 32. Its text has 16 characters but 18 UTF-8
    // bytes, so it fills two blocks, and even empty text gives one block.
    const Case cases[] = {
        {"hello", "secret", "zOv7leAJYGE8dNWv8mPtUU=="},
        {"", "", "+svShk1KWfqjOzbsvnTt5w=="},
        {"Gr\xc3\xbc\xc3\x9f"
         "e 16 bytes!!",
         "0123456789abcdef0123456789abcdefXYZ", "1pzkB/i0ciwNKSvxKGpZj4PaQPOsvv88AXf9rwqjKPI="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MixTool::Encrypt(c.plain, c.key), c.cipher) << c.plain;
        EXPECT_EQ(MixTool::Decrypt(c.cipher, c.key), c.plain) << c.plain;
    }
    Bytes framed = B("##hello##");
    // Offset 2 and length 5 pick out hello, so the cipher equals that of the text form.
    Bytes cipher = MixTool::Encrypt(framed, 2, 5, "secret");
    EXPECT_EQ(Lorq::AlgorTool::EncodeBase64(cipher), "zOv7leAJYGE8dNWv8mPtUU==");
    Bytes withCipher(2 + cipher.size(), 'x');
    std::copy(cipher.begin(), cipher.end(), withCipher.begin() + 2);
    EXPECT_EQ(MixTool::Decrypt(withCipher, 2, 16, "secret"), B("hello"));
}

TEST_F(MixToolTest, AesFailuresRaiseTheFrameworkException) {
    EXPECT_THROW(MixTool::Encrypt("x", "\xc3\xa9"), Lorq::TvGameException); // non-ASCII key
    EXPECT_THROW(MixTool::Decrypt("not base64!", "secret"), Lorq::TvGameException);
    EXPECT_THROW(MixTool::Decrypt("AAAA", "secret"), Lorq::TvGameException);         // not a whole block
    EXPECT_THROW(MixTool::Encrypt(B("abc"), 2, 5, "secret"), Lorq::TvGameException); // range past the end
    EXPECT_THROW(MixTool::Encrypt(B("abc"), -1, 1, "secret"), Lorq::TvGameException);
}

TEST_F(MixToolTest, MixStringDigestsAndDecryptionByteSkipsTheHeader) {
    EXPECT_EQ(MixTool::MixString("index"), Lorq::AlgorTool::Md5("index"));
    Bytes bundle(43, 0xEE);
    bundle.push_back(1);
    bundle.push_back(2);
    EXPECT_EQ(MixTool::DecryptionByte(bundle), (Bytes{1, 2}));
    // The header is 43 bytes: exactly that many leave nothing, one fewer is refused.
    EXPECT_TRUE(MixTool::DecryptionByte(Bytes(43, 0)).empty());
    EXPECT_THROW(MixTool::DecryptionByte(Bytes(42, 0)), Lorq::TvGameException);
}

} // namespace
