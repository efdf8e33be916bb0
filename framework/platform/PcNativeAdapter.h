#pragma once
#include "framework/platform/DefaultNativeAdapter.h"

namespace Lorq {

// Editor ids derived from the engine's device identifier.
class PcNativeAdapter : public DefaultNativeAdapter {
public:
    std::string GetUdidInternal() override;
    std::string GetIdfa() override;
};

} // namespace Lorq
