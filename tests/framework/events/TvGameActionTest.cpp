/*
 * Checks the action and function delegates directly, without an event manager. Subscribers run in
 * the order they were added, and the function form returns the result of the last one. They are
 * removed by the same object and member, by the same function, or by the key that Add returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/TvGameAction.h"

using namespace Lorq;

namespace {
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnFire(int v) { out->push_back(name + std::to_string(v)); }
};
int Twice(int v) { return v * 2; }
int Thrice(int v) { return v * 3; }
} // namespace

TEST(TvGameAction, IdentityRemovalDropsTheMostRecentMatch) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    TvGameAction<int> action;
    action.Add(&a, &Listener::OnFire);
    action.Add(&b, &Listener::OnFire);
    action.Add(&a, &Listener::OnFire);
    EXPECT_TRUE(action.Remove(&a, &Listener::OnFire));
    action(1);
    // Of a, b, a the later a is gone. Dropping the earlier one would have left b1, a1.
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(action.Remove(&a, &Listener::OnFire));
    EXPECT_FALSE(action.Remove(&a, &Listener::OnFire));
    EXPECT_EQ(action.Count(), 1);
}

TEST(TvGameAction, ChangesDuringInvocation) {
    std::vector<std::string> out;
    TvGameAction<> action;
    DelegateKey second;
    action.Add([&] {
        out.push_back("first");
        action.Remove(second);
        action.Add([&] { out.push_back("added"); });
    });
    second = action.Add([&] { out.push_back("second"); });
    action();
    EXPECT_EQ(out, (std::vector<std::string>{"first"})); // removed stops at once, added waits
    out.clear();
    // This call removes a key that is already gone, which changes nothing, and adds one more
    // subscriber that waits in its turn.
    action();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "added"}));
}

TEST(TvGameFunc, ResultIsTheLastSubscribers) {
    TvGameFunc<int, int> func;
    // With no subscribers the call gives the default int, 0, and doesn't fail.
    EXPECT_EQ(func(5), 0);
    func.Add(&Twice);
    func.Add(&Thrice);
    EXPECT_EQ(func(5), 15);
    func.Remove(&Thrice);
    EXPECT_EQ(func(5), 10);
}
