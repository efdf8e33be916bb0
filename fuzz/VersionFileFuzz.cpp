// A version file as the updater reads it from the server or the disk (scrambled bytes): whatever
// VersionFile::ParseBytes keeps is well formed, and writing it back (Format) reads again to the
// same entries with nothing skipped.
#include <cstdint>
#include <string_view>

#include "framework/resources/LoadHelper.h"
#include "framework/update/VersionFile.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);
    Lorq::VersionFile::VersionMap entries;
    Lorq::VersionFile::ParseBytes(bytes, entries);
    for (const auto& [name, data] : entries) {
        LorqFuzz::Require(Lorq::LoadHelper::IsBundleFileName(name + ".mn"), "a name that is no bundle name was kept");
        LorqFuzz::Require(data.md5Value.size() == 32 && data.size >= 0, "a malformed entry was kept");
    }
    Lorq::VersionFile::VersionMap back;
    LorqFuzz::Require(Lorq::VersionFile::ParseBytes(Lorq::VersionFile::Format(entries), back) == 0, "a written file has bad lines");
    LorqFuzz::Require(back.Count() == entries.Count(), "a written file lost entries");
    for (const auto& [name, data] : entries) {
        const auto* again = back.Find(name);
        LorqFuzz::Require(again && again->md5Value == data.md5Value && again->size == data.size, "a written entry changed");
    }
    return 0;
}
