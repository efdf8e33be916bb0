#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace Eng {

// The bundle file layout. A file may carry a header of any bytes in front (the game's files have
// 43); readers are told where the bundle starts. From there, little-endian:
//
//   "LQBN"  u32 version  u32 count  u32 tableSize  md5[16] of the table
//   table:  count × ( u8 kind  u16 nameLength  name  u64 offset  u64 size  md5[16] of the data )
//   data:   the assets' bytes; offsets count from the end of the table
//
// Every length and offset is checked against the file before use.
struct BundleFormat {
    static constexpr char kMagic[4] = {'L', 'Q', 'B', 'N'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeadSize = 32;
    static constexpr std::size_t kMaxNameLength = 255;
    static constexpr std::uint32_t kMaxCount = 1u << 20;

    struct Entry {
        std::string name;
        AssetKind kind = AssetKind::Text;
        std::uint64_t offset = 0; // from the start of the data
        std::uint64_t size = 0;
        std::array<std::uint8_t, 16> md5{};
    };
    struct Table {
        std::vector<Entry> entries;
        std::uint64_t dataStart = 0; // file position of the data
    };

    // Reads and checks the table of the bundle starting at pOffset of pPath. Raises AssetError.
    static Table ReadTable(const std::string& pPath, std::uint64_t pOffset);
    // pSize bytes at file position pPosition; raises AssetError when the file is shorter.
    static std::string ReadRange(const std::string& pPath, std::uint64_t pPosition, std::uint64_t pSize);

    struct Input {
        std::string name;
        AssetKind kind = AssetKind::Text;
        std::string bytes;
    };
    // The bundle bytes (without a header) of the assets in the given order.
    static std::string Write(const std::vector<Input>& pAssets);
};

} // namespace Eng
