#include "engine/assets/BundleWriter.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/assets/AssetError.h"

namespace Eng {

void BundleWriter::Add(std::string pName, AssetKind pKind, std::string pBytes) {
    mAssets.push_back({std::move(pName), pKind, std::move(pBytes)});
}

std::string BundleWriter::Bytes() const {
    // The header's content is ours to choose; a readable tag padded with zeros.
    std::string header = "LORQ bundle header";
    header.resize(mHeaderSize, '\0');
    return header + BundleFormat::Write(mAssets);
}

void BundleWriter::WriteFile(const std::string& pPath) const { WriteFileAtomic(pPath, Bytes()); }

void BundleWriter::WriteFileAtomic(const std::string& pPath, const std::string& pBytes) {
    const std::string temp = pPath + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) throw AssetError("cannot write " + temp);
    bool ok = std::fwrite(pBytes.data(), 1, pBytes.size(), f) == pBytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, pPath, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        throw AssetError("cannot write " + pPath);
    }
}

} // namespace Eng
