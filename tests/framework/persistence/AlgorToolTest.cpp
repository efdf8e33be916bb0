/*
 * Checks AlgorTool's digests and Base64 against fixed values, including how it treats text
 * encodings, a missing file and malformed input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/crypto/CryptoError.h"
#include "framework/persistence/AlgorTool.h"

namespace {

using Lorq::AlgorTool;

TEST(AlgorTool, DigestsAreLowerCaseHex) {
    EXPECT_EQ(AlgorTool::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AlgorTool::Md5("assets_game_artres_ui_font"), "5706ab2dbc0a0f93e40198c97e8ed775");
    EXPECT_EQ(AlgorTool::Md5("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f"); // UTF-8 bytes of "é"
    EXPECT_EQ(AlgorTool::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The encoding decides which bytes are hashed, so the same three letters give another digest
    // than above.
    EXPECT_EQ(AlgorTool::Sha1("abc", Lorq::TextEncoding::Unicode), "9f04f41a848514162050e3d68c1a7abb441dc2b5");
}

TEST(AlgorTool, Md5FileDigestsBytesAndWrapsFailures) {
    std::string path = std::filesystem::temp_directory_path() / ("lorq-algor-" + std::to_string(::getpid()));
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // it is digested.
    std::ofstream(path, std::ios::binary) << std::string("abc");
    EXPECT_EQ(AlgorTool::MD5File(path), "900150983cd24fb0d6963f7d28e17f72");
    std::filesystem::remove(path);
    try {
        AlgorTool::MD5File(path);
        FAIL() << "missing file must raise";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("MD5File Fail\u3002 ERROR:", 0), 0u) << e.what();
    }
}

TEST(AlgorTool, Base64OverUtf8Text) {
    // The literal is split because the "e" is also a hex digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(AlgorTool::EncodeBase64("Gr\xc3\xbc\xc3\x9f"
                                      "e"),
              "R3LDvMOfZQ==");
    EXPECT_EQ(AlgorTool::DecodeBase64("R3LDvMOfZQ=="),
              "Gr\xc3\xbc\xc3\x9f"
              "e");
    // On the way back 0xFF turns into a three-byte replacement character and the zero byte stays,
    // 4 bytes in all.
    EXPECT_EQ(AlgorTool::EncodeBase64(std::vector<std::uint8_t>{0xFF, 0x00}), "/wA=");
    // Bytes that are not UTF-8 come back as replacement characters.
    EXPECT_EQ(AlgorTool::DecodeBase64("/wA="), std::string("\xef\xbf\xbd\0", 4));
    EXPECT_THROW(AlgorTool::DecodeBase64("R3LDvMOfZQ"), Eng::CryptoError);
}

} // namespace
