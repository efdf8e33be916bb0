/*
 * Collects named assets in memory and turns them into one byte string, header first, which can
 * then go through an atomic file write.
 */
#include "engine/assets/BundleWriter.h"

#include "engine/assets/AssetError.h"
#include "engine/base/AtomicFile.h"

namespace Eng {

void BundleWriter::Add(std::string pName, AssetKind pKind, std::string pBytes) {
    mAssets.push_back({std::move(pName), pKind, std::move(pBytes)});
}

std::string BundleWriter::Bytes() const {
    // The header's content is ours to choose; a readable tag padded with zeros.
    std::string header = "LORQ bundle header";
    // Pads or cuts to exactly mHeaderSize: at 43 the 18-character tag gets 25 zeros, at 4 only
    // "LORQ" is left.
    header.resize(mHeaderSize, '\0');
    return header + BundleFormat::Write(mAssets);
}

void BundleWriter::WriteFile(const std::string& pPath) const { WriteFileAtomic(pPath, Bytes()); }

void BundleWriter::WriteFileAtomic(const std::string& pPath, const std::string& pBytes) {
    std::string error;
    if (!AtomicFile::Write(pPath, pBytes, error)) throw AssetError(error);
}

} // namespace Eng
