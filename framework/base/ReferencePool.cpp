/*
 * Maps each run-time type to a shared collection and remembers factories separately, both behind
 * one mutex. Lookups go through Collection, which finds or creates the entry under the lock;
 * objects are then taken, returned or deleted after the lock is released.
 */
#include "framework/base/ReferencePool.h"

#include <mutex>
#include <unordered_map>

#include "framework/base/ExDictionary.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {
struct PoolState {
    std::mutex lock;
    ExDictionary<std::type_index, std::shared_ptr<ReferenceCollection>> sReferenceCollections;
    // How to create each type seen so far; kept across ClearAll so Get(type) still works.
    std::unordered_map<std::type_index, ReferenceCollection::Factory> factories;
};

// Never destroyed: objects released from other statics' destructors at exit still find the pool.
PoolState& State() {
    static PoolState* state = new PoolState();
    return *state;
}

const std::type_info& TypeOf(const IReference* pReference) {
    if (!pReference) TLogger::ToEx("Reference Is Invalid.");
    // Dereferencing makes typeid report the run-time type, so an object released through its base
    // pointer still reaches its own type's collection.
    return typeid(*pReference);
}
} // namespace

// Returns a shared pointer by value, so the collection outlives the lock even if ClearAll drops it
// from the map meanwhile.
std::shared_ptr<ReferenceCollection> ReferencePool::Collection(std::type_index pType, ReferenceCollection::Factory pFactory) {
    PoolState& s = State();
    std::lock_guard guard(s.lock);
    // The first factory registered for a type stays; a null one is not stored, so a lookup by type
    // alone does not block a later registration.
    if (pFactory) s.factories.try_emplace(pType, pFactory);
    if (std::shared_ptr<ReferenceCollection>* found = s.sReferenceCollections.Find(pType)) {
        if (pFactory) (*found)->SetFactory(pFactory);
        return *found;
    }
    auto known = s.factories.find(pType);
    auto collection = std::make_shared<ReferenceCollection>(pType, known == s.factories.end() ? nullptr : known->second);
    s.sReferenceCollections.Add(pType, collection);
    return collection;
}

void ReferencePool::RegisterFactory(std::type_index pType, ReferenceCollection::Factory pFactory) {
    PoolState& s = State();
    std::lock_guard guard(s.lock);
    s.factories.try_emplace(pType, pFactory);
    // A collection created earlier by type alone may have no factory, and the factory map is read
    // only when a collection is created, so the existing one is updated too.
    if (std::shared_ptr<ReferenceCollection>* found = s.sReferenceCollections.Find(pType)) (*found)->SetFactory(pFactory);
}

std::shared_ptr<ReferenceCollection> ReferencePool::GetReferenceCollection(std::type_index pType) { return Collection(pType, nullptr); }

IReference* ReferencePool::Get(std::type_index pType) { return GetReferenceCollection(pType)->Get(); }

IReference* ReferencePool::Get(const IReference* pReference) { return Get(std::type_index(TypeOf(pReference))); }

void ReferencePool::Release(IReference* pReference) {
    const std::type_info& type = TypeOf(pReference);
    GetReferenceCollection(type)->Release(pReference);
}

// The temporary shared pointer ends with this call; the reference stays usable because the map
// still holds the collection.
const ReferenceCollection::Stack& ReferencePool::GetPool(std::type_index pType) { return GetReferenceCollection(pType)->GetPool(); }

const ReferenceCollection::Stack& ReferencePool::GetPool(const IReference* pReference) {
    return GetPool(std::type_index(TypeOf(pReference)));
}

void ReferencePool::ClearOne(std::type_index pType) {
    std::shared_ptr<ReferenceCollection> collection;
    {
        PoolState& s = State();
        std::lock_guard guard(s.lock);
        // Find instead of Collection: clearing a type not seen before creates no entry.
        if (std::shared_ptr<ReferenceCollection>* found = s.sReferenceCollections.Find(pType)) collection = *found;
    }
    // Idle objects are deleted outside the lock, so a destructor that touches the pool cannot deadlock.
    if (collection) collection->Clear();
}

void ReferencePool::Clear(std::type_index pType) { ClearOne(pType); }

void ReferencePool::Clear(const IReference* pReference) { ClearOne(std::type_index(TypeOf(pReference))); }

void ReferencePool::ClearAll() {
    ExDictionary<std::type_index, std::shared_ptr<ReferenceCollection>> dropped;
    {
        PoolState& s = State();
        std::lock_guard guard(s.lock);
        // After the swap the shared map is empty, so an object released by a destructor below goes
        // to a new collection and does not disturb the loop.
        std::swap(dropped, s.sReferenceCollections);
    }
    for (auto& entry : dropped) entry.second->Clear();
}

// Collections emptied by ClearOne still count, since they stay in the map; ClearAll brings the
// number to 0.
int ReferencePool::count() {
    PoolState& s = State();
    std::lock_guard guard(s.lock);
    return s.sReferenceCollections.Count();
}

} // namespace Lorq
