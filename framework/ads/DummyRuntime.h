#pragma once
#include "framework/ads/AdRuntimeBase.h"

namespace Lorq {

// The placeholder runtime used when no network runtime is installed: its instances never load.
class DummyRuntime : public AdRuntimeBase {
public:
    void OnInit() override { OnInitSuccess(); }
    InstProvider VideoProvider() override;
    InstProvider FullProvider() override;
};

} // namespace Lorq
