#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/base/TLogger.h"
#include "framework/base/TvGameException.h"

namespace Lorq {

template <class T>
class CusLinkedList;

// One node of a CusLinkedList: its value and its links. A node belongs to at most one list; a
// detached node (fresh from GetNode) has no list and no links.
template <class T>
class CusLinkedListNode {
public:
    T Value{};

    CusLinkedListNode* Next() const { return mNext; }
    CusLinkedListNode* Previous() const { return mPrev; }
    const CusLinkedList<T>* List() const { return mList; }

private:
    friend class CusLinkedList<T>;
    explicit CusLinkedListNode(T pValue) : Value(std::move(pValue)) {}

    CusLinkedListNode* mPrev = nullptr;
    CusLinkedListNode* mNext = nullptr;
    CusLinkedList<T>* mList = nullptr;
};

// A doubly linked list that recycles its nodes: removed nodes wait in a first-in first-out queue of
// spares and are reused by the next add, so a queue with steady turnover stops allocating. The
// spare queue is threaded through the spare nodes' own next links, so it allocates nothing either.
// The list owns every node linked into it and every spare; a node taken with GetNode belongs to the
// caller until it is added to a list or given back with ReleaseNode.
template <class T>
class CusLinkedList {
public:
    using Node = CusLinkedListNode<T>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        explicit Iterator(Node* pNode) : mNode(pNode) {}
        T& operator*() const { return mNode->Value; }
        T* operator->() const { return &mNode->Value; }
        Iterator& operator++() {
            mNode = mNode->Next();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Node* mNode = nullptr;
    };

    CusLinkedList() = default;
    CusLinkedList(const CusLinkedList&) = delete;
    CusLinkedList& operator=(const CusLinkedList&) = delete;
    CusLinkedList(CusLinkedList&& pOther) noexcept { TakeFrom(pOther); }
    CusLinkedList& operator=(CusLinkedList&& pOther) noexcept {
        if (this != &pOther) {
            FreeAll();
            TakeFrom(pOther);
        }
        return *this;
    }
    ~CusLinkedList() { FreeAll(); }

    int Count() const { return mCount; }
    int CachedNodeCount() const { return mCachedCount; }
    Node* first() const { return mFirst; }
    Node* last() const { return mLast; }
    bool IsReadOnly() const { return false; }

    void Add(T pValue) { AddLast(std::move(pValue)); }

    Node* AddAfter(Node* pNode, T pValue) {
        CheckOwned(pNode); // before taking a node, so a refused add leaks none
        Node* node = GetNode(std::move(pValue));
        AddAfter(pNode, node);
        return node;
    }
    void AddAfter(Node* pNode, Node* pNewNode) {
        CheckOwned(pNode);
        CheckDetached(pNewNode);
        LinkBetween(pNewNode, pNode, pNode->mNext);
    }
    Node* AddBefore(Node* pNode, T pValue) {
        CheckOwned(pNode);
        Node* node = GetNode(std::move(pValue));
        AddBefore(pNode, node);
        return node;
    }
    void AddBefore(Node* pNode, Node* pNewNode) {
        CheckOwned(pNode);
        CheckDetached(pNewNode);
        LinkBetween(pNewNode, pNode->mPrev, pNode);
    }
    Node* AddFirst(T pValue) {
        Node* node = GetNode(std::move(pValue));
        AddFirst(node);
        return node;
    }
    void AddFirst(Node* pNode) {
        CheckDetached(pNode);
        LinkBetween(pNode, nullptr, mFirst);
    }
    Node* AddLast(T pValue) {
        Node* node = GetNode(std::move(pValue));
        AddLast(node);
        return node;
    }
    void AddLast(Node* pNode) {
        CheckDetached(pNode);
        LinkBetween(pNode, mLast, nullptr);
    }

    // A detached node carrying pValue: the oldest spare when there is one, otherwise a new node.
    Node* GetNode(T pValue) {
        if (Node* node = mCachedFirst) {
            mCachedFirst = node->mNext;
            if (!mCachedFirst) mCachedLast = nullptr;
            node->mNext = nullptr;
            --mCachedCount;
            node->Value = std::move(pValue);
            return node;
        }
        return new Node(std::move(pValue));
    }
    // Takes a detached node back as a spare, its value cleared.
    void ReleaseNode(Node* pNode) {
        CheckDetached(pNode);
        pNode->Value = T{};
        (mCachedLast ? mCachedLast->mNext : mCachedFirst) = pNode;
        mCachedLast = pNode;
        ++mCachedCount;
    }

    Node* Find(const T& pValue) const {
        for (Node* n = mFirst; n; n = n->mNext)
            if (n->Value == pValue) return n;
        return nullptr;
    }
    Node* FindLast(const T& pValue) const {
        for (Node* n = mLast; n; n = n->mPrev)
            if (n->Value == pValue) return n;
        return nullptr;
    }
    bool Contains(const T& pValue) const { return Find(pValue) != nullptr; }

    // Copies the values in list order into pArray from pIndex on.
    void CopyTo(std::vector<T>& pArray, int pIndex) const {
        if (pIndex < 0 || static_cast<size_t>(pIndex) + static_cast<size_t>(mCount) > pArray.size())
            TLogger::ToEx("CopyTo needs " + std::to_string(mCount) + " places from index " + std::to_string(pIndex) + " in an array of " +
                          std::to_string(pArray.size()) + ".");
        size_t i = static_cast<size_t>(pIndex);
        for (Node* n = mFirst; n; n = n->mNext) pArray[i++] = n->Value;
    }

    bool Remove(const T& pValue) {
        Node* node = Find(pValue);
        if (!node) return false;
        Remove(node);
        return true;
    }
    void Remove(Node* pNode) {
        CheckOwned(pNode);
        Unlink(pNode);
        ReleaseNode(pNode);
    }
    void RemoveFirst() {
        if (!mFirst) throw TvGameException("First is invalid.");
        Remove(mFirst);
    }
    void RemoveLast() {
        if (!mLast) throw TvGameException("Last is invalid.");
        Remove(mLast);
    }

    // Every node becomes a spare, in list order.
    void Clear() {
        Node* n = mFirst;
        mFirst = mLast = nullptr;
        mCount = 0;
        while (n) {
            Node* next = n->mNext;
            n->mPrev = n->mNext = nullptr;
            n->mList = nullptr;
            ReleaseNode(n);
            n = next;
        }
    }
    void ClearCachedNodes() {
        for (Node* n = mCachedFirst; n;) {
            Node* next = n->mNext;
            delete n;
            n = next;
        }
        mCachedFirst = mCachedLast = nullptr;
        mCachedCount = 0;
    }

    Iterator begin() const { return Iterator(mFirst); }
    Iterator end() const { return Iterator(nullptr); }

private:
    void CheckOwned(const Node* pNode) const {
        if (!pNode || pNode->mList != this) TLogger::ToEx("Node is invalid: it does not belong to this linked list.");
    }
    void CheckDetached(const Node* pNode) const {
        if (!pNode) TLogger::ToEx("Node is invalid: it is missing.");
        if (pNode->mList) TLogger::ToEx("Node is invalid: it already belongs to a linked list.");
        // A spare waits in the spare queue: linked or queued again it would be handed out twice.
        if (pNode->mNext || pNode == mCachedLast) TLogger::ToEx("Node is invalid: it is a spare node.");
    }
    void LinkBetween(Node* pNode, Node* pPrev, Node* pNext) {
        pNode->mPrev = pPrev;
        pNode->mNext = pNext;
        pNode->mList = this;
        (pPrev ? pPrev->mNext : mFirst) = pNode;
        (pNext ? pNext->mPrev : mLast) = pNode;
        ++mCount;
    }
    void Unlink(Node* pNode) {
        (pNode->mPrev ? pNode->mPrev->mNext : mFirst) = pNode->mNext;
        (pNode->mNext ? pNode->mNext->mPrev : mLast) = pNode->mPrev;
        pNode->mPrev = pNode->mNext = nullptr;
        pNode->mList = nullptr;
        --mCount;
    }
    void FreeAll() {
        for (Node* n = mFirst; n;) {
            Node* next = n->mNext;
            delete n;
            n = next;
        }
        mFirst = mLast = nullptr;
        mCount = 0;
        ClearCachedNodes();
    }
    void TakeFrom(CusLinkedList& pOther) {
        mFirst = std::exchange(pOther.mFirst, nullptr);
        mLast = std::exchange(pOther.mLast, nullptr);
        mCount = std::exchange(pOther.mCount, 0);
        mCachedFirst = std::exchange(pOther.mCachedFirst, nullptr);
        mCachedLast = std::exchange(pOther.mCachedLast, nullptr);
        mCachedCount = std::exchange(pOther.mCachedCount, 0);
        for (Node* n = mFirst; n; n = n->mNext) n->mList = this;
    }

    Node* mFirst = nullptr;
    Node* mLast = nullptr;
    int mCount = 0;
    // mCachedNodes: spare nodes, oldest first, linked by their next links.
    Node* mCachedFirst = nullptr;
    Node* mCachedLast = nullptr;
    int mCachedCount = 0;
};

} // namespace Lorq
