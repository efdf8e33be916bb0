#pragma once
#include <utility>

#include "framework/base/CusLinkedList.h"
#include "framework/base/CusLinkedListRange.h"
#include "framework/base/ExDictionary.h"

namespace Lorq {

// A map from a key to a run of values. All values live in one shared linked list: the values of a
// key occupy consecutive nodes followed by an end-marker node (holding V{}), and the key maps to
// the range from its first value up to that marker. Markers are never part of a range, so a value
// equal to V{} is an ordinary value.
template <class K, class V>
class CusMultiDictionary {
public:
    using Range = CusLinkedListRange<V>;
    using const_iterator = typename ExDictionary<K, Range>::const_iterator;

    int Count() const { return mDictionary.Count(); }

    void Clear() {
        mDictionary.Clear();
        mLinkedList.Clear();
    }

    bool Contains(const K& pKey) const { return mDictionary.ContainsKey(pKey); }
    bool Contains(const K& pKey, const V& pValue) const {
        const Range* range = mDictionary.Find(pKey);
        return range && range->Contains(pValue);
    }

    bool TryGetValue(const K& pKey, Range& pRange) const { return mDictionary.TryGetValue(pKey, pRange); }

    void Add(const K& pKey, V pValue) {
        if (Range* range = mDictionary.Find(pKey)) {
            mLinkedList.AddBefore(range->end(), std::move(pValue));
            return;
        }
        auto* first = mLinkedList.AddLast(std::move(pValue));
        auto* marker = mLinkedList.AddLast(V{});
        mDictionary.Add(pKey, Range(first, marker));
    }

    bool Remove(const K& pKey, const V& pValue) {
        Range* range = mDictionary.Find(pKey);
        if (!range) return false;
        for (auto* node = range->first(); node && node != range->end(); node = node->Next()) {
            if (!(node->Value == pValue)) continue;
            if (node == range->first()) {
                auto* next = node->Next();
                if (next == range->end()) {
                    mLinkedList.Remove(next);
                    mDictionary.Remove(pKey);
                } else {
                    *range = Range(next, range->end());
                }
            }
            mLinkedList.Remove(node);
            return true;
        }
        return false;
    }

    bool RemoveAll(const K& pKey) {
        Range range;
        if (!mDictionary.TryGetValue(pKey, range)) return false;
        mDictionary.Remove(pKey);
        auto* node = range.first();
        while (node) {
            auto* next = node->Next();
            const bool isEnd = node == range.end();
            mLinkedList.Remove(node);
            if (isEnd) break;
            node = next;
        }
        return true;
    }

    // (key, range) pairs in the order the keys were first added.
    const_iterator begin() const { return mDictionary.begin(); }
    const_iterator end() const { return mDictionary.end(); }

private:
    CusLinkedList<V> mLinkedList;
    ExDictionary<K, Range> mDictionary;
};

} // namespace Lorq
