/*
 * Pins the digest, AES and Base64 helpers to known answers, and checks that bad input is refused
 * with CryptoError. Small helpers turn literals into the byte vectors these functions take, and
 * ToHex turns results back into text so that a mismatch is readable. The tests share no state and
 * need no engine host.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Digest.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Reads two digits per byte, so "0011" gives 0x00 and 0x11. The text must have an even number of
// digits and no separators.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoDigest, KnownVectors) {
    struct Case {
        const char* input;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eng::Digest::ToHex(Eng::Digest::Md5(Bytes(c.input))), c.md5) << c.input;
        EXPECT_EQ(Eng::Digest::ToHex(Eng::Digest::Sha1(Bytes(c.input))), c.sha1) << c.input;
    }
}

TEST(CryptoDigest, Md5FileStreamsLargeFilesAndReportsMissingOnes) {
    // The process id keeps test processes that run at the same time from sharing the file.
    std::string path = std::filesystem::temp_directory_path() / ("lorq-md5-" + std::to_string(::getpid()));
    std::string content(200000, 'x'); // larger than one read chunk
    // The temporary stream is closed at the end of this statement, so the whole content is on disk
    // before it is hashed.
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(Eng::Digest::Md5File(path), Eng::Digest::Md5(Bytes(content)));
    std::filesystem::remove(path);
    EXPECT_THROW(Eng::Digest::Md5File(path), Eng::CryptoError);
    EXPECT_THROW(Eng::Digest::Md5File(std::filesystem::temp_directory_path()), Eng::CryptoError); // a folder
}

TEST(CryptoAes, Fips197VectorWithPkcs7PaddingBlock) {
    std::vector<std::uint8_t> key(32);
    for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
    auto plain = FromHex("00112233445566778899aabbccddeeff");
    // PKCS#7 always adds padding, so 16 bytes of input give 32 of output. Without the extra block,
    // decryption could not tell padding from data that happens to look like it.
    auto cipher = Eng::Aes::EncryptEcb(key, plain);
    // First block is the FIPS-197 answer; a full block of padding follows.
    EXPECT_EQ(Eng::Digest::ToHex(cipher),
              "8ea2b7ca516745bfeafc49904b496089"
              "9f3b7504926f8bd36e3118e903a4cd4a");
    EXPECT_EQ(Eng::Aes::DecryptEcb(key, cipher), plain);
}

TEST(CryptoAes, RefusesBadKeysAndBadCipherText) {
    std::vector<std::uint8_t> key(32, 'k');
    EXPECT_THROW(Eng::Aes::EncryptEcb(std::vector<std::uint8_t>(31, 'k'), Bytes("x")), Eng::CryptoError);
    // The text is 20 bytes long, which is not a whole number of 16-byte blocks.
    EXPECT_THROW(Eng::Aes::DecryptEcb(key, Bytes("not a multiple of 16")), Eng::CryptoError);
    auto cipher = Eng::Aes::EncryptEcb(key, Bytes("hello"));
    std::vector<std::uint8_t> other(32, 'j');
    // A wrong key almost always breaks the padding; either way the plain text must not come back.
    try {
        // By chance the wrong key can yield valid padding, so both a different result and a
        // CryptoError pass.
        EXPECT_NE(Eng::Aes::DecryptEcb(other, cipher), Bytes("hello"));
    } catch (const Eng::CryptoError&) {}
}

TEST(CryptoBase64, EncodesAndDecodesStandardAlphabet) {
    struct Case {
        const char* plain;
        const char* text;
    };
    // The last case reaches the two symbols outside letters and digits: the bits of fb ff split
    // into 62, 63 and 60, which are '+', '/' and '8'.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Eng::Base64::Encode(Bytes(c.plain)), c.text);
        EXPECT_EQ(Eng::Base64::Decode(c.text), Bytes(c.plain)) << c.text;
    }
}

TEST(CryptoBase64, StrictDecodingRefusesMalformedText) {
    // "Zh==" and "Zm9=" have the right shape but leave set bits that belong to no byte. A lenient
    // decoder would read "Zh==" as "f", just like "Zg==", so two texts would stand for the same
    // data.
    const char* bad[] = {"Zg", "Zg=", "Z===", "====", "Zm9v\n", " Zm9v", "Zm=v", "Zm9v====", "Zh==", "Zm9=", "Zm-v", "Zm9\xc3"};
    for (const char* text : bad) EXPECT_THROW(Eng::Base64::Decode(text), Eng::CryptoError) << text;
}

} // namespace
