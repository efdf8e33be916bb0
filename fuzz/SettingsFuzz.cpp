// The settings file ("VelqorSetting", --settings): GameSettingsObject::Parse and the ad
// simulator's part of it either read or raise JsonError naming what is wrong, and whatever reads
// is in range.
#include <cstdint>
#include <string_view>

#include "engine/ads/AdSimulator.h"
#include "engine/json/JsonError.h"
#include "framework/platform/GameSettingsObject.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    std::shared_ptr<Lorq::GameSettingsObject> settings;
    try {
        settings = Lorq::GameSettingsObject::Parse(text);
    } catch (const Eng::JsonError& e) {
        LorqFuzz::Require(*e.what() != '\0', "an error without a message");
        return 0;
    }
    for (const auto& entry : settings->allSetting) LorqFuzz::Require(entry != nullptr, "an empty entry");
    settings->ad();
    try {
        const Eng::AdSimulatorConfig config = Eng::AdSimulatorConfig::FromJson(settings->adSimulator);
        LorqFuzz::Require(config.fillRate >= 0 && config.fillRate <= 1, "a fill rate outside 0..1");
        LorqFuzz::Require(config.loadSeconds >= 0 && config.showSeconds >= 0 && config.initSeconds >= 0, "a negative time");
    } catch (const Eng::JsonError& e) {
        LorqFuzz::Require(std::string_view(e.what()).starts_with("adSimulator"), "a simulator error not naming its field");
    }
    return 0;
}
