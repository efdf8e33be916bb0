#pragma once
#include <list>
#include <unordered_map>
#include <utility>

#include "framework/base/TvGameException.h"

namespace Lorq {

// The framework's map: hashed look-up, iteration in insertion order.
template <class K, class V, class Hash = std::hash<K>>
class ExDictionary {
public:
    using Entry = std::pair<const K, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    ExDictionary() = default;
    explicit ExDictionary(int pCapacity) { mIndex.reserve(pCapacity > 0 ? pCapacity : 0); }
    ExDictionary(const ExDictionary& pOther) {
        for (const Entry& e : pOther) Add(e.first, e.second);
    }
    ExDictionary& operator=(const ExDictionary& pOther) {
        if (this != &pOther) {
            Clear();
            for (const Entry& e : pOther) Add(e.first, e.second);
        }
        return *this;
    }
    ExDictionary(ExDictionary&&) noexcept = default;
    ExDictionary& operator=(ExDictionary&&) noexcept = default;

    int Count() const { return static_cast<int>(mEntries.size()); }
    bool ContainsKey(const K& pKey) const { return mIndex.count(pKey) != 0; }

    // Adds a new key; an existing key is misuse.
    void Add(const K& pKey, V pValue) {
        if (ContainsKey(pKey)) throw TvGameException("ZK_An item with the same key has already been added.");
        Insert(pKey, std::move(pValue));
    }
    // Sets the value of a key, adding the key when new.
    void Set(const K& pKey, V pValue) {
        auto it = mIndex.find(pKey);
        // Replacing a value keeps the key's place in the iteration order, whereas Remove followed
        // by Add moves it to the end.
        if (it != mIndex.end()) it->second->second = std::move(pValue);
        else Insert(pKey, std::move(pValue));
    }
    // The value of a key, added with the default value when new.
    V& operator[](const K& pKey) {
        auto it = mIndex.find(pKey);
        if (it != mIndex.end()) return it->second->second;
        return Insert(pKey, V{});
    }
    // The value of a key; a missing key is misuse.
    V& At(const K& pKey) {
        V* v = Find(pKey);
        if (!v) throw TvGameException("ZK_The given key was not present in the dictionary.");
        return *v;
    }
    // The pointer leads into a list node, so it survives adding or removing other keys and goes
    // stale once this key is removed or the dictionary is cleared.
    V* Find(const K& pKey) {
        auto it = mIndex.find(pKey);
        return it == mIndex.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& pKey) const {
        auto it = mIndex.find(pKey);
        return it == mIndex.end() ? nullptr : &it->second->second;
    }
    bool TryGetValue(const K& pKey, V& pOut) const {
        const V* v = Find(pKey);
        if (!v) return false;
        pOut = *v;
        return true;
    }
    bool Remove(const K& pKey) {
        auto it = mIndex.find(pKey);
        if (it == mIndex.end()) return false;
        // The list entry goes first because its position is read from the index slot. Both
        // erasures use iterators, so pKey may even refer to the key inside the entry being erased.
        mEntries.erase(it->second);
        mIndex.erase(it);
        return true;
    }
    void Clear() {
        mIndex.clear();
        mEntries.clear();
    }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

private:
    // Callers must have checked that the key is absent: a duplicate would be appended to the list
    // while emplace left the index on the old entry.
    V& Insert(const K& pKey, V pValue) {
        mEntries.emplace_back(pKey, std::move(pValue));
        mIndex.emplace(pKey, std::prev(mEntries.end()));
        return mEntries.back().second;
    }

    std::list<Entry> mEntries;
    std::unordered_map<K, iterator, Hash> mIndex;
};

} // namespace Lorq
