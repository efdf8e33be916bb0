/*
 * Divides by 1024 until the value drops below 1024, then names the unit reached: 1572864 bytes
 * become 1536, then 1.5, giving "1.50M".
 */
#include "framework/util/MemUtil.h"

#include <fmt/format.h>

namespace Lorq {

std::string MemUtil::FormatByte(float pByteCount) {
    float v = pByteCount / 1024;
    if (v < 1024) return fmt::format("{:.2f}K", v);
    v /= 1024;
    if (v < 1024) return fmt::format("{:.2f}M", v);
    v /= 1024;
    if (v < 1024) return fmt::format("{:.2f}G", v);
    return "0";
}

} // namespace Lorq
