#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace Lorq {

// The addresses of a pool's idle objects, kept sorted in a vector: a warm pool looks up and
// inserts without allocating, which a hashed set would not.
template <class T>
class IdleSet {
public:
    bool Contains(const T* pObj) const {
        auto it = std::lower_bound(mItems.begin(), mItems.end(), pObj, std::less<>());
        return it != mItems.end() && *it == pObj;
    }
    void Insert(const T* pObj) { mItems.insert(std::lower_bound(mItems.begin(), mItems.end(), pObj, std::less<>()), pObj); }
    void Erase(const T* pObj) {
        auto it = std::lower_bound(mItems.begin(), mItems.end(), pObj, std::less<>());
        if (it != mItems.end() && *it == pObj) mItems.erase(it);
    }
    void Clear() { mItems.clear(); }

private:
    std::vector<const T*> mItems;
};

} // namespace Lorq
