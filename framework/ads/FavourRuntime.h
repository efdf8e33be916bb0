#pragma once
#include "framework/ads/AdRuntimeBase.h"

namespace Lorq {

// The test runtime: every instance loads after two game-seconds and every show succeeds at once.
class FavourRuntime : public AdRuntimeBase {
public:
    void OnInit() override { OnInitSuccess(); }
    InstProvider VideoProvider() override;
    InstProvider FullProvider() override;
};

} // namespace Lorq
