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

} // namespace LorqTest
