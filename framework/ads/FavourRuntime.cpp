/*
 * Supplies factories that build a new shared_ptr instance per call, which the instances' weak
 * timer callbacks rely on.
 */
#include "framework/ads/FavourRuntime.h"

#include "framework/ads/FavourFullInst.h"
#include "framework/ads/FavourRewardInst.h"

namespace Lorq {

AdRuntimeBase::InstProvider FavourRuntime::VideoProvider() {
    return [] { return std::make_shared<FavourRewardInst>(); };
}

AdRuntimeBase::InstProvider FavourRuntime::FullProvider() {
    return [] { return std::make_shared<FavourFullInst>(); };
}

} // namespace Lorq
