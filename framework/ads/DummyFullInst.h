#pragma once
#include "framework/ads/AdInst.h"

namespace Lorq {

// Never has an ad: a load fails at once and a show fails to play.
class DummyFullInst : public AdInst {
public:
    void Load() override;
    void Show() override;
};

} // namespace Lorq
