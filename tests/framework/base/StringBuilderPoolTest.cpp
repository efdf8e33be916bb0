/*
 * Checks a per-thread cache that keeps one string buffer between uses. The tests follow that
 * buffer by its data() address: a string goes in through Release or GetString, and a later Aquire
 * hands the same storage back emptied or allocates afresh. The released strings own heap memory,
 * so moving them keeps the address and comparing pointers is meaningful.
 */
#include "framework/base/StringBuilderPool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace Lorq {
namespace {

// Each case runs on a fresh thread, which starts with no cached builder.
template <class F>
void OnFreshThread(F pBody) {
    // Joined before returning, because destroying a joinable std::thread ends the program.
    std::thread t(pBody);
    t.join();
}

TEST(StringBuilderPoolTest, AquireReusesTheCachedBuilderWhenItIsLargeEnough) {
    OnFreshThread([] {
        std::string cached;
        cached.reserve(256);
        cached = "old text";
        const char* storage = cached.data();
        StringBuilderPool::Release(std::move(cached));

        std::string first = StringBuilderPool::Aquire(100);
        EXPECT_EQ(first.data(), storage);
        EXPECT_TRUE(first.empty());
        EXPECT_GE(first.capacity(), 256u);

        std::string second = StringBuilderPool::Aquire(100); // the cache is empty now
        EXPECT_NE(second.data(), storage);
        EXPECT_GE(second.capacity(), 100u);

        StringBuilderPool::Release(std::move(first));
        // The cache holds the 256-character buffer again, which is too small for 300, so other
        // storage is expected.
        std::string big = StringBuilderPool::Aquire(300);
        EXPECT_NE(big.data(), storage);
        EXPECT_GE(big.capacity(), 300u);
    });
}

TEST(StringBuilderPoolTest, LargeBuildersAreNotKept) {
    OnFreshThread([] {
        std::string small;
        small.reserve(256);
        const char* kept = small.data();
        StringBuilderPool::Release(std::move(small));
        std::string large;
        // 1024 is more than the pool keeps, so the 256 buffer released earlier must stay cached.
        large.reserve(1024);
        StringBuilderPool::Release(std::move(large));
        EXPECT_EQ(StringBuilderPool::Aquire(10).data(), kept);
    });
}

TEST(StringBuilderPoolTest, GetStringReturnsTheTextAndCachesTheBuilder) {
    OnFreshThread([] {
        std::string builder = StringBuilderPool::Aquire(64);
        builder += "path/";
        builder += "file";
        const char* storage = builder.data();
        EXPECT_EQ(StringBuilderPool::GetString(builder), "path/file");
        std::string next = StringBuilderPool::Aquire(10);
        EXPECT_EQ(next.data(), storage);
        EXPECT_TRUE(next.empty());
    });
}

} // namespace
} // namespace Lorq
