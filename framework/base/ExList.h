#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/TvGameException.h"

namespace Lorq {

// The framework's list: a growable array (capacity 10 unless told) with pops and peeks that give
// the default value on an empty list instead of failing.
template <class T>
class ExList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    ExList() { mItems.reserve(10); }
    explicit ExList(int pCapacity) { mItems.reserve(pCapacity > 0 ? pCapacity : 0); }
    // Braces select this constructor for matching items: ExList<int>{5} holds the single item 5,
    // while ExList<int>(5) is empty with room for at least five.
    ExList(std::initializer_list<T> pItems) : mItems(pItems) {}

    int Count() const { return static_cast<int>(mItems.size()); }
    int Capacity() const { return static_cast<int>(mItems.capacity()); }
    bool Empty() const { return mItems.empty(); }

    void Add(const T& pItem) { mItems.push_back(pItem); }
    void Add(T&& pItem) { mItems.push_back(std::move(pItem)); }
    void AddRange(const ExList& pOther) { mItems.insert(mItems.end(), pOther.begin(), pOther.end()); }
    void Insert(int pIndex, T pItem) {
        if (pIndex < 0 || pIndex > Count()) OutOfRange(pIndex);
        mItems.insert(mItems.begin() + pIndex, std::move(pItem));
    }
    bool Remove(const T& pItem) {
        auto it = std::find(mItems.begin(), mItems.end(), pItem);
        if (it == mItems.end()) return false;
        mItems.erase(it);
        return true;
    }
    void RemoveAt(int pIndex) {
        Check(pIndex);
        mItems.erase(mItems.begin() + pIndex);
    }
    template <class Pred>
    int RemoveAll(Pred pPred) {
        return static_cast<int>(std::erase_if(mItems, pPred));
    }
    void Clear() { mItems.clear(); }

    T& operator[](int pIndex) {
        Check(pIndex);
        return mItems[pIndex];
    }
    const T& operator[](int pIndex) const {
        Check(pIndex);
        return mItems[pIndex];
    }
    T& Get(int pIndex) { return (*this)[pIndex]; }
    const T& Get(int pIndex) const { return (*this)[pIndex]; }

    bool Contains(const T& pItem) const { return IndexOf(pItem) >= 0; }
    int IndexOf(const T& pItem) const {
        auto it = std::find(mItems.begin(), mItems.end(), pItem);
        return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
    }
    // Points at the first match inside the array, so use the result before adding or removing
    // items.
    template <class Pred>
    T* Find(Pred pPred) {
        auto it = std::find_if(mItems.begin(), mItems.end(), pPred);
        return it == mItems.end() ? nullptr : &*it;
    }
    template <class Pred>
    int FindIndex(Pred pPred) const {
        auto it = std::find_if(mItems.begin(), mItems.end(), pPred);
        return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
    }

    void Sort() { std::sort(mItems.begin(), mItems.end()); }
    // pCompare returns <0, 0 or >0 like a three-way comparison.
    template <class Cmp>
    void Sort(Cmp pCompare) {
        // Only the sign counts: -5 puts a before b, while 0 and positive results do not. Items
        // that compare equal may change their relative order, since std::sort is not stable.
        std::sort(mItems.begin(), mItems.end(), [&](const T& a, const T& b) { return pCompare(a, b) < 0; });
    }
    void Reverse() { std::reverse(mItems.begin(), mItems.end()); }

    // Adds the item only when no equal one is present and tells whether it did. The whole list may
    // be scanned on each call.
    bool AddNoMul(const T& pObj) {
        if (Contains(pObj)) return false;
        mItems.push_back(pObj);
        return true;
    }
    T PopLast() {
        if (mItems.empty()) return T{};
        T item = std::move(mItems.back());
        mItems.pop_back();
        return item;
    }
    T PopFirst() {
        if (mItems.empty()) return T{};
        // The item is moved out before the erase destroys its slot. Every remaining item then
        // shifts down, so this costs more on long lists than PopLast.
        T item = std::move(mItems.front());
        mItems.erase(mItems.begin());
        return item;
    }
    T GetLast() const { return mItems.empty() ? T{} : mItems.back(); }
    T GetFirst() const { return mItems.empty() ? T{} : mItems.front(); }

    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }

    std::vector<T>& Items() { return mItems; }
    const std::vector<T>& Items() const { return mItems; }

    bool operator==(const ExList& pOther) const { return mItems == pOther.mItems; }

private:
    void Check(int pIndex) const {
        if (pIndex < 0 || pIndex >= Count()) OutOfRange(pIndex);
    }
    [[noreturn]] void OutOfRange(int pIndex) const {
        throw TvGameException("ZK_Index " + std::to_string(pIndex) + " is out of range (count " + std::to_string(Count()) + ").");
    }

    std::vector<T> mItems;
};

} // namespace Lorq
