// Object template text (prefabs, also read by lorq-tool bundle build): parse, dependencies, and
// an instance of what parses.
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    try {
        Eng::ObjectTemplate::ReadDependencies("t", text);
        auto tmpl = Eng::ObjectTemplate::Parse("t", text, false);
        if (auto go = tmpl->Instantiate()) Eng::DestroyImmediate(go.get());
    } catch (const Eng::AssetError&) {}
    return 0;
}
