#pragma once

namespace Lorq {

// Build switches. Both are fixed on in this system: assets load from bundles, and bundle names
// are digests with the bundle header in front of the data.
struct EditorUtil {
    static constexpr bool IsBundleMode = true;
    static constexpr bool IsMix = true;
};

} // namespace Lorq
