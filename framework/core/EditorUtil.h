#pragma once

namespace Lorq {

// Build switches: assets come from bundles, and bundle names are digests with a 43-byte header.
struct EditorUtil {
    static inline bool IsBundleMode = true;
    static inline bool IsMix = true;
};

} // namespace Lorq
