#include "framework/base/StringBuilderPool.h"

#include <mutex>
#include <optional>

namespace Lorq {

namespace {
// Set once the thread's cache is destroyed: a log line written from a destructor at thread or
// process exit then gets a fresh builder instead of touching the dead cache.
thread_local bool tGone = false;
struct Cache {
    std::optional<std::string> builder;
    ~Cache() { tGone = true; }
};
thread_local Cache tCacheHolder;
std::once_flag sFirstUse;

// The thread where the class is first used starts with a cached builder of default capacity;
// other threads start with none until they release one.
void SeedFirstThread(int pDefaultCapacity) {
    std::call_once(sFirstUse, [pDefaultCapacity] {
        std::string builder;
        builder.reserve(static_cast<size_t>(pDefaultCapacity));
        if (!tGone) tCacheHolder.builder = std::move(builder);
    });
}
} // namespace

std::string StringBuilderPool::Aquire(int pCapacity) {
    SeedFirstThread(kDefaultCapacity);
    std::optional<std::string>* cache = tGone ? nullptr : &tCacheHolder.builder;
    if (cache && *cache && pCapacity < static_cast<int>((*cache)->capacity())) {
        std::string builder = std::move(**cache);
        cache->reset();
        builder.clear();
        return builder;
    }
    std::string builder;
    builder.reserve(pCapacity > 0 ? static_cast<size_t>(pCapacity) : 0);
    return builder;
}

void StringBuilderPool::Release(std::string&& pBuilder) {
    SeedFirstThread(kDefaultCapacity);
    if (!tGone && pBuilder.capacity() <= kMaxCached) tCacheHolder.builder = std::move(pBuilder);
}

std::string StringBuilderPool::GetString(std::string& pBuilder) {
    std::string text(pBuilder);
    pBuilder.clear();
    Release(std::move(pBuilder));
    return text;
}

} // namespace Lorq
