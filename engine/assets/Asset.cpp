/*
 * Frees an asset's payload once; later calls do nothing.
 */
#include "engine/assets/Asset.h"

namespace Eng {

void Asset::Unload() {
    if (mDestroyed) return;
    FreePayload();
    mDestroyed = true;
}

} // namespace Eng
