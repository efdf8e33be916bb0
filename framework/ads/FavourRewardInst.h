#pragma once
#include "framework/ads/AdInst.h"

namespace Lorq {

// Loads after two game-seconds; a show pays its reward and closes at once.
class FavourRewardInst : public AdInst {
public:
    void Load() override;
    void Show() override;
};

} // namespace Lorq
