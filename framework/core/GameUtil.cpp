/*
 * Finds a file's length by opening it at its end and asking for the position, without reading the
 * content.
 */
#include "framework/core/GameUtil.h"

#include <fstream>

#include "framework/core/TLogger.h"

namespace Lorq {

std::int64_t GameUtil::GetFileSize(const std::string& pPath) {
    std::ifstream file(pPath, std::ios::binary | std::ios::ate);
    if (!file) TLogger::ToEx("GetFileSize: can not open " + pPath);
    const std::streamoff size = file.tellg();
    // tellg reports failure as -1.
    if (size < 0) TLogger::ToEx("GetFileSize: can not read the length of " + pPath);
    return static_cast<std::int64_t>(size);
}

} // namespace Lorq
