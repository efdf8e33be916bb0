#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace LorqTest {

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

#ifdef LORQ_TEST_FIXTURE_DIR
// A file of tests/fixtures, e.g. Fixture("version/roundtrip-non-ascii-md5.mn").
inline std::filesystem::path Fixture(const std::string& pName) { return std::filesystem::path(LORQ_TEST_FIXTURE_DIR) / pName; }
#endif

} // namespace LorqTest
