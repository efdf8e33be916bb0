/*
 * Hands the base runtime factories rather than instances; each call of one builds a new, separate
 * object.
 */
#include "framework/ads/DummyRuntime.h"

#include "framework/ads/DummyFullInst.h"
#include "framework/ads/DummyRewardInst.h"

namespace Lorq {

AdRuntimeBase::InstProvider DummyRuntime::VideoProvider() {
    return [] { return std::make_shared<DummyRewardInst>(); };
}

AdRuntimeBase::InstProvider DummyRuntime::FullProvider() {
    return [] { return std::make_shared<DummyFullInst>(); };
}

} // namespace Lorq
