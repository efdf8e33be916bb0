/*
 * Drops the oldest line before adding, so the count stays within kMaxLines.
 */
#include "framework/base/ExceptionLogWatcher.h"

namespace Lorq {

void ExceptionLogWatcher::Add(const std::string& pLine) {
    if (mLines.Count() >= kMaxLines) mLines.RemoveAt(0);
    mLines.Add(pLine);
}

} // namespace Lorq
