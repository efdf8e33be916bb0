/*
 * Exercises a doubly linked list that keeps removed nodes as spares and hands them out again, and
 * a range that views a stretch of such a list up to an excluded end node. The tests hold raw node
 * pointers and compare addresses, since reuse can't be seen from the values alone. Misuse raises
 * TvGameException and must leave the links and the spares as they were.
 */
#include "framework/base/CusLinkedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/CusLinkedListRange.h"

namespace Lorq {
namespace {

template <class T>
std::vector<T> Values(const CusLinkedList<T>& pList) {
    return std::vector<T>(pList.begin(), pList.end());
}

// Walks from the tail through Previous, so a wrong back link shows up even when the forward walk
// is right.
std::vector<int> Backwards(const CusLinkedList<int>& pList) {
    std::vector<int> out;
    for (auto* n = pList.last(); n; n = n->Previous()) out.push_back(n->Value);
    return out;
}

TEST(CusLinkedListTest, AddsInEveryPositionAndKeepsBothLinkDirections) {
    CusLinkedList<int> list;
    auto* two = list.AddLast(2);
    list.AddFirst(1);
    list.AddAfter(two, 4);
    // The last node holds 4 at this point, so 3 lands between 2 and 4.
    list.AddBefore(list.last(), 3);
    list.Add(5);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Backwards(list), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.first()->Value, 1);
    EXPECT_EQ(list.last()->Value, 5);
    EXPECT_EQ(list.first()->Previous(), nullptr);
    EXPECT_EQ(list.last()->Next(), nullptr);
    EXPECT_FALSE(list.IsReadOnly());
}

TEST(CusLinkedListTest, RemovedNodeBecomesSpareAndIsReusedFirstInFirstOut) {
    CusLinkedList<std::string> list;
    auto* a = list.AddLast("a");
    auto* b = list.AddLast("b");
    list.AddLast("c");

    // The explicit std::string picks removal by value, which reports whether a match was found.
    // Removal by node is used for b below.
    EXPECT_TRUE(list.Remove(std::string("a")));
    EXPECT_EQ(list.CachedNodeCount(), 1);
    list.Remove(b);
    EXPECT_EQ(list.CachedNodeCount(), 2);
    EXPECT_FALSE(list.Remove(std::string("zz")));
    EXPECT_EQ(list.CachedNodeCount(), 2);

    // The oldest spare comes back first, with the new value and no stale links.
    auto* reused = list.AddLast("d");
    // a was removed before b, so the spares queue up as a, b. AddLast takes a, and the AddFirst
    // below takes b and empties the queue.
    EXPECT_EQ(reused, a);
    EXPECT_EQ(reused->Value, "d");
    EXPECT_EQ(list.AddFirst("e"), b);
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"e", "c", "d"}));
}

TEST(CusLinkedListTest, ReleasedNodeHasItsValueCleared) {
    CusLinkedList<std::string> list;
    auto* node = list.GetNode("held");
    // A node from GetNode belongs to no list until one of the insert calls links it.
    EXPECT_EQ(node->List(), nullptr);
    list.ReleaseNode(node);
    // The value is reset on release, so an idle spare does not hold on to its old contents.
    EXPECT_EQ(node->Value, "");
    EXPECT_EQ(list.CachedNodeCount(), 1);
    list.ClearCachedNodes();
    EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(CusLinkedListTest, NodeFormsInsertTheGivenNode) {
    CusLinkedList<int> list;
    auto* mid = list.GetNode(2);
    // The node itself is linked, not a copy, so mid can serve as the anchor for the inserts below.
    list.AddLast(mid);
    auto* head = list.GetNode(1);
    list.AddBefore(mid, head);
    auto* tail = list.GetNode(3);
    list.AddAfter(mid, tail);
    auto* front = list.GetNode(0);
    list.AddFirst(front);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mid->List(), &list);
}

TEST(CusLinkedListTest, ClearRecyclesEveryNodeInListOrder) {
    CusLinkedList<int> list;
    auto* n1 = list.AddLast(1);
    auto* n2 = list.AddLast(2);
    auto* n3 = list.AddLast(3);
    // Nodes go to the spares from head to tail, so the three adds below get n1, n2 and n3 back in
    // that order.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.CachedNodeCount(), 3);
    EXPECT_EQ(list.AddLast(7), n1);
    EXPECT_EQ(list.AddLast(8), n2);
    EXPECT_EQ(list.AddLast(9), n3);
    EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 9}));
}

TEST(CusLinkedListTest, FindContainsAndCopyTo) {
    CusLinkedList<int> list;
    auto* firstTwo = list.AddLast(2);
    list.AddLast(5);
    auto* lastTwo = list.AddLast(2);
    EXPECT_EQ(list.Find(2), firstTwo);
    EXPECT_EQ(list.FindLast(2), lastTwo);
    EXPECT_EQ(list.Find(9), nullptr);
    EXPECT_EQ(list.FindLast(9), nullptr);
    EXPECT_TRUE(list.Contains(5));
    EXPECT_FALSE(list.Contains(6));

    std::vector<int> array(5, -1);
    // Three values copied from index 1 fill slots 1 to 3, and the -1 at each end must survive.
    list.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{-1, 2, 5, 2, -1}));
    std::vector<int> small(3, -1);
    // Starting at index 1, three values need four slots and this array has three.
    EXPECT_THROW(list.CopyTo(small, 1), TvGameException);
    EXPECT_THROW(list.CopyTo(array, -1), TvGameException);
}

TEST(CusLinkedListTest, RemoveFirstAndLast) {
    CusLinkedList<int> list;
    for (int v : {1, 2, 3}) list.AddLast(v);
    list.RemoveFirst();
    list.RemoveLast();
    EXPECT_EQ(Values(list), (std::vector<int>{2}));
    list.RemoveLast();
    EXPECT_EQ(list.Count(), 0);
    // All three removed nodes are kept as spares, whichever end they were taken from.
    EXPECT_EQ(list.CachedNodeCount(), 3);
}

TEST(CusLinkedListTest, MisuseRaisesTheFrameworkException) {
    // Runs the call and returns the exception text, or a marker string when nothing is thrown. A
    // call that wrongly succeeds therefore fails the comparison too.
    auto message = [](auto pCall) {
        try {
            pCall();
        } catch (const TvGameException& e) {
            return std::string(e.what());
        }
        return std::string("<no exception>");
    };
    CusLinkedList<int> list;
    CusLinkedList<int> other;
    auto* foreign = other.AddLast(1);
    auto* mine = list.AddLast(1);
    // mine is now a spare. The pointer still refers to a live node, but the node is no longer
    // linked, so removing it again must be refused.
    list.RemoveLast();

    EXPECT_EQ(message([&] { list.RemoveFirst(); }), "First is invalid.");
    EXPECT_EQ(message([&] { list.RemoveLast(); }), "Last is invalid.");
    // A node of another list, or one already linked, is refused instead of corrupting the links.
    EXPECT_NE(message([&] { list.Remove(foreign); }).find("ZK_Node is invalid"), std::string::npos);
    EXPECT_NE(message([&] { list.AddAfter(foreign, 3); }).find("ZK_Node is invalid"), std::string::npos);
    EXPECT_NE(message([&] { list.AddLast(foreign); }).find("ZK_Node is invalid"), std::string::npos);
    EXPECT_NE(message([&] { list.Remove(mine); }).find("ZK_Node is invalid"), std::string::npos);
    EXPECT_EQ(Values(other), (std::vector<int>{1}));
    // The refused calls neither added nor lost a spare, so mine is still the single one.
    EXPECT_EQ(list.CachedNodeCount(), 1);

    // A spare linked or released again would be handed out twice later.
    auto* a = list.AddLast(2);
    auto* b = list.AddLast(3);
    list.RemoveFirst();
    list.RemoveFirst();
    EXPECT_NE(message([&] { list.AddLast(a); }).find("ZK_Node is invalid"), std::string::npos);
    EXPECT_NE(message([&] { list.ReleaseNode(b); }).find("ZK_Node is invalid"), std::string::npos);
    // Each of the two nodes is queued exactly once, despite the refused AddLast and ReleaseNode.
    EXPECT_EQ(list.CachedNodeCount(), 2);
    EXPECT_EQ(list.AddLast(4), a);
    EXPECT_EQ(list.AddLast(5), b);
    // The spares are used up, so this add needs a new node. Had a been queued twice, it would come
    // back here while still linked as 4.
    EXPECT_EQ(list.AddLast(6)->Next(), nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{4, 5, 6}));
}

TEST(CusLinkedListTest, MovedListKeepsItsNodes) {
    CusLinkedList<int> list;
    list.AddLast(1);
    list.AddLast(2);
    CusLinkedList<int> moved(std::move(list));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2}));
    // Removing by node checks which list the node belongs to, so this also shows that the moved
    // nodes accept their new owner.
    moved.Remove(moved.first());
    EXPECT_EQ(Values(moved), (std::vector<int>{2}));
}

// Range tests share the list fixture: ranges only view nodes of a linked list.
TEST(CusLinkedListRangeTest, CountContainsAndEnumerationStopAtTheEndNode) {
    CusLinkedList<int> list;
    auto* from = list.AddLast(1);
    list.AddLast(2);
    auto* to = list.AddLast(3);
    list.AddLast(4);

    // The range is half open: the node holding 3 marks the end and is not part of it, hence a
    // count of 2.
    CusLinkedListRange<int> range(from, to);
    EXPECT_TRUE(range.isValid());
    EXPECT_EQ(range.first(), from);
    EXPECT_EQ(range.end(), to);
    EXPECT_EQ(range.Count(), 2);
    EXPECT_TRUE(range.Contains(2));
    EXPECT_FALSE(range.Contains(3));
    std::vector<int> seen;
    for (int v : range) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // An end node that is not ahead of the first: the walk stops at the list's end.
    CusLinkedListRange<int> wrapped(to, from);
    EXPECT_EQ(wrapped.Count(), 2);
    seen.clear();
    for (int v : wrapped) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(CusLinkedListRangeTest, InvalidRangesRaiseWithThePrefix) {
    CusLinkedList<int> list;
    auto* node = list.AddLast(1);
    // Equal ends, a missing end and a missing start are all refused, so a range built from two
    // nodes holds at least one value.
    for (auto [from, to] : {std::pair{node, node}, std::pair{node, static_cast<CusLinkedListNode<int>*>(nullptr)},
                            std::pair{static_cast<CusLinkedListNode<int>*>(nullptr), node}}) {
        try {
            CusLinkedListRange<int> range(from, to);
            ADD_FAILURE() << "no exception";
        } catch (const TvGameException& e) {
            EXPECT_STREQ(e.what(), "ZK_Range is invalid.");
        }
    }
    // A default range is the way to have an empty one. It can be counted and searched, but
    // starting a walk over it raises.
    CusLinkedListRange<int> empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_FALSE(empty.Contains(0));
    EXPECT_THROW((void)empty.begin(), TvGameException);
}

} // namespace
} // namespace Lorq
