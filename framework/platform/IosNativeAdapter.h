#pragma once
#include "framework/platform/DefaultNativeAdapter.h"

namespace Lorq {

// The iOS host offers nothing beyond the defaults.
class IosNativeAdapter : public DefaultNativeAdapter {};

} // namespace Lorq
