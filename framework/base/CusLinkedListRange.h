#pragma once
#include <cstddef>
#include <iterator>

#include "framework/base/CusLinkedList.h"
#include "framework/base/TLogger.h"

namespace Lorq {

// A view on a run of nodes of a CusLinkedList: from mFirst up to, not including, mEnd. The view
// does not own the nodes; it is valid only while they stay in their list.
template <class T>
class CusLinkedListRange {
public:
    using Node = CusLinkedListNode<T>;

    // Walks from the first node to the end node (or the list's end). Compares equal to the range's
    // end node, so a range-for over the range stops there.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Node* pCurrent, Node* pEnd) : mCurrent(pCurrent), mEnd(pEnd) {}
        T& operator*() const { return mCurrent->Value; }
        T* operator->() const { return &mCurrent->Value; }
        Iterator& operator++() {
            mCurrent = mCurrent->Next();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& pOther) const { return Done() == pOther.Done() && (Done() || mCurrent == pOther.mCurrent); }
        bool operator==(const Node* pEnd) const { return mCurrent == nullptr || mCurrent == pEnd; }

    private:
        bool Done() const { return mCurrent == nullptr || mCurrent == mEnd; }
        Node* mCurrent = nullptr;
        Node* mEnd = nullptr;
    };

    // An empty, invalid range (a place for TryGetValue to write into).
    CusLinkedListRange() = default;
    CusLinkedListRange(Node* pFrom, Node* pTo) {
        if (!pFrom || !pTo || pFrom == pTo) TLogger::ToEx("Range is invalid.");
        mFirst = pFrom;
        mEnd = pTo;
    }

    bool isValid() const { return mFirst && mEnd && mFirst != mEnd; }
    Node* first() const { return mFirst; }
    // The node just after the run; also the stop mark of a range-for.
    Node* end() const { return mEnd; }

    int Count() const {
        if (!isValid()) return 0;
        int count = 0;
        for (Node* n = mFirst; n && n != mEnd; n = n->Next()) ++count;
        return count;
    }
    bool Contains(const T& pValue) const {
        if (!isValid()) return false;
        for (Node* n = mFirst; n && n != mEnd; n = n->Next())
            if (n->Value == pValue) return true;
        return false;
    }

    Iterator begin() const {
        if (!isValid()) TLogger::ToEx("Range is invalid.");
        return Iterator(mFirst, mEnd);
    }

    bool operator==(const CusLinkedListRange&) const = default;

private:
    Node* mFirst = nullptr;
    Node* mEnd = nullptr;
};

} // namespace Lorq
