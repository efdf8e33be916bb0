/*
 * Reads and writes bundle files. ReadTable works inwards: it checks the head against the file
 * size, then the table against the head's size and checksum, then the entries against the data
 * area and one another, and throws AssetError at the first mismatch. The table it returns gives
 * positions relative to dataStart; a caller adds the two and passes the sum to ReadRange to get an
 * asset's bytes. Write produces the same layout in memory and applies the same name and duplicate
 * rules, so the two functions must change together.
 */
#include "engine/assets/BundleFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/crypto/Digest.h"

namespace Eng {

namespace {

// unique_ptr skips its deleter for a null pointer, so fclose is not called when fopen failed.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& pPath) {
    File f(std::fopen(pPath.c_str(), "rb"));
    if (!f) throw AssetError("bundle " + pPath + ": cannot open the file");
    return f;
}

// Leaves the file position at the end, which does no harm because ReadAt seeks before it reads.
std::uint64_t FileSize(std::FILE* pFile, const std::string& pPath) {
    if (fseeko(pFile, 0, SEEK_END) != 0) throw AssetError("bundle " + pPath + ": cannot read the file");
    off_t size = ftello(pFile);
    if (size < 0) throw AssetError("bundle " + pPath + ": cannot read the file");
    return static_cast<std::uint64_t>(size);
}

// pPos is absolute in the file, with any leading header included. A short read counts as a
// failure, so pOut is either filled completely or the call throws.
void ReadAt(std::FILE* pFile, const std::string& pPath, std::uint64_t pPos, void* pOut, std::size_t pSize) {
    if (pSize == 0) return;
    if (fseeko(pFile, static_cast<off_t>(pPos), SEEK_SET) != 0 || std::fread(pOut, 1, pSize, pFile) != pSize)
        throw AssetError("bundle " + pPath + ": the file is shorter than its table says");
}

std::array<std::uint8_t, 16> Md5Of(std::string_view pBytes) {
    auto digest = Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size()));
    std::array<std::uint8_t, 16> out{};
    std::memcpy(out.data(), digest.data(), std::min<std::size_t>(16, digest.size()));
    return out;
}

// Little-endian reads over a checked span.
class Reader {
public:
    // Keeps a reference to the path and a view of the data, so both must outlive the reader.
    Reader(const std::string& pPath, std::string_view pData) : mPath(pPath), mData(pData) {}
    std::uint64_t Uint(int pBytes) {
        Need(pBytes);
        std::uint64_t v = 0;
        // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended into
        // the higher bits. Example: the bytes 2C 01 give 0x2C + (0x01 << 8) = 300.
        for (int i = 0; i < pBytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(mData[mPos + i])) << (8 * i);
        mPos += pBytes;
        return v;
    }
    // The result is a view into the reader's data, not a copy; it is valid only as long as that
    // buffer.
    std::string_view Bytes(std::size_t pCount) {
        Need(pCount);
        std::string_view out = mData.substr(mPos, pCount);
        mPos += pCount;
        return out;
    }
    bool AtEnd() const { return mPos == mData.size(); }

private:
    void Need(std::size_t pCount) {
        // mPos never passes the size, so the subtraction cannot wrap; adding pCount to mPos
        // instead could overflow for a huge count.
        if (mData.size() - mPos < pCount) throw AssetError("bundle " + mPath + ": corrupt table (entry runs past its end)");
    }
    const std::string& mPath;
    std::string_view mData;
    std::size_t mPos = 0;
};

// The inverse of Reader::Uint: lowest byte first, with bits above pBytes bytes dropped. 300 in two
// bytes becomes 2C 01.
void PutUint(std::string& pOut, std::uint64_t pValue, int pBytes) {
    for (int i = 0; i < pBytes; ++i) pOut.push_back(static_cast<char>((pValue >> (8 * i)) & 0xFF));
}

} // namespace

BundleFormat::Table BundleFormat::ReadTable(const std::string& pPath, std::uint64_t pOffset) {
    File file = Open(pPath);
    const std::uint64_t fileSize = FileSize(file.get(), pPath);
    // The first comparison must come first: the sizes are unsigned, so an offset past the end
    // would make the subtraction wrap to a huge number.
    if (fileSize < pOffset || fileSize - pOffset < kHeadSize)
        throw AssetError("bundle " + pPath + ": too short for a bundle (" + std::to_string(fileSize) + " bytes)");

    std::string head(kHeadSize, '\0');
    ReadAt(file.get(), pPath, pOffset, head.data(), kHeadSize);
    if (std::memcmp(head.data(), kMagic, 4) != 0) throw AssetError("bundle " + pPath + ": not a bundle file (bad magic)");
    Reader h(pPath, head);
    // Steps over the magic that was just compared, so the next reads start at the version.
    h.Bytes(4);
    const auto version = static_cast<std::uint32_t>(h.Uint(4));
    if (version != kVersion) throw AssetError("bundle " + pPath + ": unsupported version " + std::to_string(version));
    const auto count = static_cast<std::uint32_t>(h.Uint(4));
    const std::uint64_t tableSize = h.Uint(4);
    std::string_view tableMd5 = h.Bytes(16);
    if (count > kMaxCount) throw AssetError("bundle " + pPath + ": corrupt table (asset count " + std::to_string(count) + ")");
    // Cannot wrap, because the file was already found to hold pOffset plus the head. It also
    // bounds the allocation of the table buffer by the real file size.
    if (tableSize > fileSize - pOffset - kHeadSize)
        throw AssetError("bundle " + pPath + ": corrupt table (table size beyond the end of the file)");
    // Each entry takes at least kind, name length, a one-byte name, offset, size and checksum:
    // a count the table cannot hold is refused before anything is reserved for it.
    constexpr std::uint64_t kMinEntrySize = 1 + 2 + 1 + 8 + 8 + 16;
    // An entry takes at least 36 bytes, so a table of 100 bytes holds at most 100 / 36 = 2 entries
    // and a count of 3 is refused.
    if (count > tableSize / kMinEntrySize)
        throw AssetError("bundle " + pPath + ": corrupt table (asset count " + std::to_string(count) + " does not fit a table of " +
                         std::to_string(tableSize) + " bytes)");

    std::string tableBytes(tableSize, '\0');
    ReadAt(file.get(), pPath, pOffset + kHeadSize, tableBytes.data(), tableSize);
    // tableMd5 is a view into head, which therefore has to stay alive and unchanged up to here.
    if (std::memcmp(Md5Of(tableBytes).data(), tableMd5.data(), 16) != 0)
        throw AssetError("bundle " + pPath + ": corrupt table (checksum mismatch)");

    Table table;
    // With a 43-byte header and a 72-byte table the data starts at 43 + 32 + 72 = 147.
    table.dataStart = pOffset + kHeadSize + tableSize;
    const std::uint64_t dataSize = fileSize - table.dataStart;
    table.entries.reserve(count);
    std::set<std::pair<std::string, AssetKind>> seen;
    Reader r(pPath, tableBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        const auto kind = static_cast<std::uint8_t>(r.Uint(1));
        if (!IsValidAssetKind(kind))
            throw AssetError("bundle " + pPath + ": corrupt table (unknown asset kind " + std::to_string(kind) + ")");
        e.kind = static_cast<AssetKind>(kind);
        const std::size_t nameLength = r.Uint(2);
        if (nameLength == 0 || nameLength > kMaxNameLength) throw AssetError("bundle " + pPath + ": corrupt table (bad name length)");
        e.name = std::string(r.Bytes(nameLength));
        // The unsigned comparison lets bytes of 0x80 and above through, so UTF-8 names pass; as
        // signed chars they would be negative and count as control characters.
        for (char c : e.name)
            if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\')
                throw AssetError("bundle " + pPath + ": corrupt table (bad asset name)");
        e.offset = r.Uint(8);
        e.size = r.Uint(8);
        std::string_view md5 = r.Bytes(16);
        std::memcpy(e.md5.data(), md5.data(), 16);
        // Written as a subtraction because offset + size could overflow 64 bits and slip past the
        // limit.
        if (e.offset > dataSize || e.size > dataSize - e.offset)
            throw AssetError("bundle " + pPath + ": corrupt table (asset \"" + e.name + "\" lies beyond the end of the file)");
        // The key is name and kind together, so a sprite and a texture may share a name.
        if (!seen.emplace(e.name, e.kind).second)
            throw AssetError("bundle " + pPath + ": corrupt table (asset \"" + e.name + "\" listed twice)");
        table.entries.push_back(std::move(e));
    }
    if (!r.AtEnd()) throw AssetError("bundle " + pPath + ": corrupt table (trailing bytes)");
    // The writer lays assets end to end; entries sharing bytes would let a small file expand to
    // many times its size once every asset is loaded.
    std::vector<const Entry*> byOffset;
    byOffset.reserve(table.entries.size());
    // Empty assets are left out: they occupy no bytes and may have the same offset as the asset
    // after them.
    for (const Entry& e : table.entries)
        if (e.size > 0) byOffset.push_back(&e);
    // Once sorted by offset, comparing neighbours is enough to find an overlap. Example: 10 bytes
    // at offset 0 and an asset at offset 8 clash, since 8 < 0 + 10. Gaps are accepted.
    std::sort(byOffset.begin(), byOffset.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i]->offset < byOffset[i - 1]->offset + byOffset[i - 1]->size)
            throw AssetError("bundle " + pPath + ": corrupt table (assets \"" + byOffset[i - 1]->name + "\" and \"" + byOffset[i]->name +
                             "\" share data)");
    return table;
}

std::string BundleFormat::ReadRange(const std::string& pPath, std::uint64_t pPosition, std::uint64_t pSize) {
    // Each call opens its own handle, so calls share no file position.
    File file = Open(pPath);
    std::string out(pSize, '\0');
    ReadAt(file.get(), pPath, pPosition, out.data(), pSize);
    return out;
}

std::string BundleFormat::Write(const std::vector<Input>& pAssets) {
    std::string table;
    std::uint64_t offset = 0;
    std::set<std::pair<std::string, AssetKind>> seen;
    for (const Input& a : pAssets) {
        if (a.name.empty() || a.name.size() > kMaxNameLength) throw AssetError("bundle asset name \"" + a.name + "\" is empty or too long");
        for (char c : a.name)
            if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\')
                throw AssetError("bundle asset name \"" + a.name + "\" holds a separator or control character");
        if (!seen.emplace(a.name, a.kind).second) throw AssetError("two assets named \"" + a.name + "\" of one kind in a bundle");
        PutUint(table, static_cast<std::uint8_t>(a.kind), 1);
        PutUint(table, a.name.size(), 2);
        table += a.name;
        // Offsets are running sums: assets of 10, 0 and 5 bytes get offsets 0, 10 and 10.
        PutUint(table, offset, 8);
        PutUint(table, a.bytes.size(), 8);
        auto md5 = Md5Of(a.bytes);
        table.append(reinterpret_cast<const char*>(md5.data()), md5.size());
        offset += a.bytes.size();
    }
    // The head fields add up to kHeadSize: 4 + 4 + 4 + 4 + 16 = 32. The table is built beforehand
    // because its size and checksum precede it.
    std::string out(kMagic, 4);
    PutUint(out, kVersion, 4);
    PutUint(out, pAssets.size(), 4);
    PutUint(out, table.size(), 4);
    auto tableMd5 = Md5Of(table);
    out.append(reinterpret_cast<const char*>(tableMd5.data()), tableMd5.size());
    out += table;
    // Must follow the same order as the loop above, or the stored offsets would point at the wrong
    // bytes.
    for (const Input& a : pAssets) out += a.bytes;
    return out;
}

} // namespace Eng
