/*
 * Keeps at most one spare string per thread, so repeated text building can reuse its buffer.
 */
#include "framework/core/StringBuilderPool.h"

#include <optional>

namespace Lorq {

namespace {
thread_local std::optional<std::string> tCache;
}

std::string StringBuilderPool::Aquire(int pCapacity) {
    // The comparison is strict: a cached capacity of 64 serves a request for 63, but a request for
    // 64 gets a new string.
    if (tCache && pCapacity < static_cast<int>(tCache->capacity())) {
        std::string builder = std::move(*tCache);
        tCache.reset();
        builder.clear();
        return builder;
    }
    std::string builder;
    builder.reserve(pCapacity > 0 ? static_cast<size_t>(pCapacity) : 0);
    return builder;
}

void StringBuilderPool::Release(std::string&& pBuilder) {
    if (pBuilder.capacity() <= kMaxCached) tCache = std::move(pBuilder);
}

std::string StringBuilderPool::GetString(std::string& pBuilder) {
    std::string text(pBuilder);
    pBuilder.clear();
    Release(std::move(pBuilder));
    return text;
}

} // namespace Lorq
