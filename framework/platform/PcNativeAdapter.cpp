/*
 * Forms both desktop ids from the same device identifier, so they differ only in their prefix.
 */
#include "framework/platform/PcNativeAdapter.h"

#include "engine/platform/SystemInfo.h"

namespace Lorq {

std::string PcNativeAdapter::GetUdidInternal() { return "editor_udid_" + Eng::SystemInfo::deviceUniqueIdentifier(); }
std::string PcNativeAdapter::GetIdfa() { return "editor_idfa_" + Eng::SystemInfo::deviceUniqueIdentifier(); }

} // namespace Lorq
