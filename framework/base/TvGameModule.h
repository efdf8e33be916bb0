#pragma once
#include <cstdint>

namespace Lorq {

enum class ModuleState : std::uint8_t { Init = 1, Dispose = 2 };

struct ModulePriorityId {
    static constexpr int kLower = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kHigh = 3;
    static constexpr int kTop = 4;
};

// Base of every framework module. Modules are created on first access and receive Init then;
// Dispose reaches them in ascending priority when the registry is reset.
class TvGameModule {
public:
    TvGameModule() = default;
    virtual ~TvGameModule() = default;
    TvGameModule(const TvGameModule&) = delete;
    TvGameModule& operator=(const TvGameModule&) = delete;

    virtual int priority() const { return 0; }
    virtual void OnEvent(ModuleState /*pState*/) {}
};

} // namespace Lorq
