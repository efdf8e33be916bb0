// A save file as the save manager reads it. The first byte picks the saver (0 plain JSON, else
// scrambled JSON); the rest is the file. Whatever the bytes, the load gives data, and an
// unreadable file is moved aside, never lost.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/SaverData.h"
#include "framework/persistence/SaverManager.h"
#include "framework/scheduling/ThreadManager.h"
#include "fuzz/FuzzHost.h"

namespace {

struct CoinSave : Lorq::SaverData {
    std::int64_t all = 0;
    int best = 0;
    float volume = 1;
    std::string name;
    std::vector<int> days;
};
ENG_JSON_FIELDS(CoinSave, all, best, volume, name, days)

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    if (pSize == 0) return 0;
    const auto type = pData[0] == 0 ? Lorq::SaverType::File : Lorq::SaverType::Encraypted;
    const std::filesystem::path dir = LorqFuzz::Root() / "persistent" / "ilcache";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "fuzzed.jss", std::ios::binary)
        .write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(pSize - 1));
    auto* saver = Lorq::TovlinApp::Saver();
    LorqFuzz::Require(saver->Load<CoinSave>("fuzzed", type) != nullptr, "a load gave no data");
    saver->Delete("fuzzed");
    Lorq::TovlinApp::Thread()->WaitAll();
    return 0;
}
