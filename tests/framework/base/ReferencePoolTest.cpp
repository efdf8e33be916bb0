/*
 * Checks a global pool that keeps one collection per run-time type, calls Born when an object is
 * handed out and Clear when it comes back. Objects are reused in last-in, first-out order, and the
 * counters of Record reveal whether a call created, reused or deleted something. Clearing affects
 * idle objects; those in use stay with their holder and can be released later. The pool is static,
 * so the fixture empties it around each test.
 */
#include "framework/base/ReferencePool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Lorq {
namespace {

// Counts its life-cycle calls; the counters are per type so the tests can read them after reuse.
struct Record : IReference {
    static inline int sBorn = 0;
    static inline int sCleared = 0;
    static inline int sDeleted = 0;
    int value = 0;
    void Born() override { ++sBorn; }
    // Resets the value so that the next holder does not see data from the previous one.
    void Clear() override {
        ++sCleared;
        value = 0;
    }
    ~Record() override { ++sDeleted; }
    static void Reset() { sBorn = sCleared = sDeleted = 0; }
};

struct Other : IReference {
    void Born() override {}
    void Clear() override {}
};

// Used by the misuse test alone, which needs a type that has not yet been taken through the typed
// Get.
struct NeverTaken : IReference {
    void Born() override {}
    void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Record::Reset: deleting idle records left in the pool raises sDeleted,
        // which has to start at 0.
        ReferencePool::ClearAll();
        Record::Reset();
    }
    void TearDown() override { ReferencePool::ClearAll(); }
};

// Turns a missing exception into a marker text, so the caller's comparison fails and shows what
// happened. Other exception types pass through.
std::string Message(auto pCall) {
    try {
        pCall();
    } catch (const TvGameException& e) {
        return e.what();
    }
    return "<no exception>";
}

TEST_F(ReferencePoolTest, GetOnAnEmptyPoolCreatesAndBearsTheObject) {
    Record* r = ReferencePool::Get<Record>();
    ASSERT_NE(r, nullptr);
    // Looked up once and read again after the release, since the same collection serves the type
    // until ClearAll.
    auto collection = ReferencePool::GetReferenceCollection<Record>();
    EXPECT_EQ(Record::sBorn, 1);
    EXPECT_EQ(collection->countAll(), 1);
    EXPECT_EQ(collection->countActive(), 1);
    EXPECT_EQ(collection->countInactive(), 0);
    EXPECT_EQ(ReferencePool::count(), 1);

    ReferencePool::Release(r);
    EXPECT_EQ(Record::sCleared, 1);
    EXPECT_EQ(collection->countActive(), 0);
    EXPECT_EQ(collection->countInactive(), 1);
    EXPECT_EQ(ReferencePool::GetPool<Record>().size(), 1u);

    // Reuse: Born runs again, nothing new is created.
    EXPECT_EQ(ReferencePool::Get<Record>(), r);
    EXPECT_EQ(Record::sBorn, 2);
    EXPECT_EQ(collection->countAll(), 1);
    ReferencePool::Release(r);
}

TEST_F(ReferencePoolTest, LastReturnedComesBackFirst) {
    Record* a = ReferencePool::Get<Record>();
    Record* b = ReferencePool::Get<Record>();
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    EXPECT_EQ(ReferencePool::Get<Record>(), b);
    EXPECT_EQ(ReferencePool::Get<Record>(), a);
    ReferencePool::Release(a);
    ReferencePool::Release(b);
}

TEST_F(ReferencePoolTest, ReleasingTwiceKeepsOneStackEntryAndClearsOnce) {
    Record* a = ReferencePool::Get<Record>();
    Record* b = ReferencePool::Get<Record>();
    ReferencePool::Release(a);
    ReferencePool::Release(a); // in a row: ignored
    EXPECT_EQ(Record::sCleared, 1);
    EXPECT_EQ(ReferencePool::GetPool<Record>().size(), 1u);

    // Not in a row: still one entry, so the object is never handed to two owners.
    ReferencePool::Release(b);
    ReferencePool::Release(a);
    // Four releases, two clears: one for a and one for b.
    EXPECT_EQ(Record::sCleared, 2);
    EXPECT_EQ(ReferencePool::GetPool<Record>().size(), 2u);
    // With a duplicate entry, both of these calls could return a, and two holders would share one
    // object.
    Record* first = ReferencePool::Get<Record>();
    Record* second = ReferencePool::Get<Record>();
    EXPECT_NE(first, second);
    ReferencePool::Release(first);
    ReferencePool::Release(second);
}

TEST_F(ReferencePoolTest, ClearAllDeletesIdleObjectsOnlyAndStartsFresh) {
    Record* idle = ReferencePool::Get<Record>();
    Record* inUse = ReferencePool::Get<Record>();
    ReferencePool::Release(idle);
    auto before = ReferencePool::GetReferenceCollection<Record>();

    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::count(), 0);
    EXPECT_EQ(Record::sDeleted, 1); // only the idle one

    // The object in use is still valid; releasing it fills the new collection.
    inUse->value = 5;
    // The type has no collection after ClearAll, so this release has to set up a new one.
    ReferencePool::Release(inUse);
    auto after = ReferencePool::GetReferenceCollection<Record>();
    EXPECT_NE(before, after);
    EXPECT_EQ(after->countInactive(), 1);
    EXPECT_EQ(ReferencePool::Get<Record>(), inUse);
    // Next Get on the empty pool creates a new object.
    Record* fresh = ReferencePool::Get<Record>();
    EXPECT_NE(fresh, inUse);
    // Counts the objects this collection created: fresh is one, while inUse came in from outside
    // through Release.
    EXPECT_EQ(after->countAll(), 1);
    ReferencePool::Release(inUse);
    ReferencePool::Release(fresh);
}

TEST_F(ReferencePoolTest, ClearOfOneTypeKeepsItRegisteredAndOthersIntact) {
    Record* r = ReferencePool::Get<Record>();
    Other* o = ReferencePool::Get<Other>();
    ReferencePool::Release(r);
    ReferencePool::Release(o);
    ReferencePool::Clear<Record>();
    // Counts types, not objects, so clearing Record's collection leaves it at 2.
    EXPECT_EQ(ReferencePool::count(), 2);
    EXPECT_EQ(ReferencePool::GetReferenceCollection<Record>()->countAll(), 0);
    EXPECT_EQ(ReferencePool::GetPool<Record>().size(), 0u);
    EXPECT_EQ(ReferencePool::GetPool<Other>().size(), 1u);
    Other* again = ReferencePool::Get<Other>();
    // The object only selects the type. It is in use itself, so it is not deleted and can still be
    // released below.
    ReferencePool::Clear(again); // by object: its type's collection
    EXPECT_EQ(ReferencePool::GetPool<Other>().size(), 0u);
    ReferencePool::Release(again);
}

TEST_F(ReferencePoolTest, UntypedFormsUseTheRunTimeType) {
    ReferencePool::Register<Other>(); // Get(type) needs to know how to create the type
    Record* r = ReferencePool::Get<Record>();
    // The static type is IReference here, so the pool must go by the object's run-time type to
    // return a Record.
    IReference* same = ReferencePool::Get(static_cast<const IReference*>(r));
    EXPECT_NE(dynamic_cast<Record*>(same), nullptr);
    IReference* byType = ReferencePool::Get(typeid(Other));
    EXPECT_NE(dynamic_cast<Other*>(byType), nullptr);
    ReferencePool::Release(r);
    ReferencePool::Release(same);
    ReferencePool::Release(byType);
    // Both r and the object obtained through it are Records and end up in the same pool.
    EXPECT_EQ(ReferencePool::GetPool(typeid(Record)).size(), 2u);
    EXPECT_EQ(ReferencePool::GetPool(byType).size(), 1u);
}

TEST_F(ReferencePoolTest, MisuseRaisesWithThePrefix) {
    EXPECT_EQ(Message([] { ReferencePool::Release(nullptr); }), "ZK_Reference Is Invalid.");
    // A collection belongs to one type, so asking Record's for an Other is refused rather than
    // creating one.
    EXPECT_EQ(Message([] { ReferencePool::GetReferenceCollection<Record>()->Get<Other>(); }), "ZK_Type is invalid.");
    // A type the pool has never seen by its static type cannot be created from its type alone.
    EXPECT_NE(Message([] { ReferencePool::Get(typeid(NeverTaken)); }).find("ZK_Type is invalid"), std::string::npos);
    ReferencePool::Register<NeverTaken>();
    // The same call that failed above now works, because Register told the pool how to create the
    // type.
    IReference* n = ReferencePool::Get(typeid(NeverTaken));
    EXPECT_NE(dynamic_cast<NeverTaken*>(n), nullptr);
    ReferencePool::Release(n);
}

TEST_F(ReferencePoolTest, CollectionRefusesAnObjectOfAnotherType) {
    auto collection = ReferencePool::GetReferenceCollection<Record>();
    // Lives on the stack, so the refusal must come before anything is stored; otherwise the pool
    // would keep a pointer to an object it cannot own.
    Other other;
    EXPECT_EQ(Message([&] { collection->Release(&other); }), "ZK_Type is invalid.");
    EXPECT_EQ(collection->countInactive(), 0);
}

TEST_F(ReferencePoolTest, TypeMapIsSafeToUseFromSeveralThreads) {
    // Each thread uses its own types' objects (stacks are not locked); the shared map is.
    struct A : IReference {
        void Born() override {}
        void Clear() override {}
    };
    struct B : IReference {
        void Born() override {}
        void Clear() override {}
    };
    // The argument only carries the type, which lets one generic lambda serve both threads with
    // different object types.
    auto work = [](auto pTag) {
        using T = decltype(pTag);
        for (int i = 0; i < 2000; ++i) {
            T* t = ReferencePool::Get<T>();
            // Returned before the next Get, so all 2000 rounds reuse a single object and countAll
            // ends at 1.
            ReferencePool::Release(t);
            (void)ReferencePool::count();
        }
    };
    std::thread ta(work, A{});
    std::thread tb(work, B{});
    // Both threads must have finished before the counts are read, because the collections
    // themselves are not locked.
    ta.join();
    tb.join();
    EXPECT_EQ(ReferencePool::GetReferenceCollection<A>()->countAll(), 1);
    EXPECT_EQ(ReferencePool::GetReferenceCollection<B>()->countAll(), 1);
}

} // namespace
} // namespace Lorq
