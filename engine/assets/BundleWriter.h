#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"

namespace Eng {

// Builds a bundle file: a fixed header of pHeaderSize bytes that readers skip, then the bundle.
// The same input gives the same bytes.
class BundleWriter {
public:
    explicit BundleWriter(std::size_t pHeaderSize) : mHeaderSize(pHeaderSize) {}

    void Add(std::string pName, AssetKind pKind, std::string pBytes);
    std::size_t count() const { return mAssets.size(); }

    // Raises AssetError on an empty or too long name, or two assets of one name and kind.
    std::string Bytes() const;
    // Writes through a temporary file in the same folder and a rename, so readers never see a
    // half-written bundle. Raises AssetError when the file cannot be written.
    void WriteFile(const std::string& pPath) const;

    // The atomic write on its own, for other build outputs.
    static void WriteFileAtomic(const std::string& pPath, const std::string& pBytes);

private:
    std::size_t mHeaderSize;
    std::vector<BundleFormat::Input> mAssets;
};

} // namespace Eng
