/*
 * Lets callers read the game's identity, a component entry by name or the ad entries without
 * depending on the implementing class.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/platform/GameSettingData.h"

namespace Lorq {

class ISettingManager {
public:
    virtual ~ISettingManager() = default;
    virtual const GameSettingBaseData& Game() const = 0;
    virtual std::shared_ptr<const GameSettingData> GetData(GameSettingNames pName) const = 0;
    virtual const std::vector<std::shared_ptr<const GameSettingData>>& Ad() = 0;
};

} // namespace Lorq
