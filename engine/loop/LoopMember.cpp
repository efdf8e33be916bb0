/*
 * Takes a dying member out of the registry while it still holds a slot.
 */
#include "engine/loop/LoopMember.h"

#include "engine/loop/PlayerLoop.h"

namespace Eng {

LoopMember::~LoopMember() {
    if (mRegistryIndex >= 0) PlayerLoop::Unregister(this);
}

} // namespace Eng
