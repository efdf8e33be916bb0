/*
 * Exercises listener chains that are kept per event id. Add appends a listener, and the first one
 * on an id fixes the argument types; Dispatch checks a list of std::any against those types and
 * runs the chain in order; Remove and Delete take listeners off. Most listeners write to the
 * fixture's log, whose contents show who ran and in which order. Later tests cover exceptions,
 * results, changes made while a chain is running, and member functions reached through base
 * classes.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/GEventId.h"
#include "framework/base/TvGameException.h"
#include "framework/events/EventManager.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {

// log must point at a live vector before OnPlain or OnInt runs. Twice doesn't touch it, so a
// listener used only for its result may leave it null.
struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPlain() { log->push_back(name); }
    void OnInt(int pValue) { log->push_back(name + std::to_string(pValue)); }
    int Twice(int pValue) const { return 2 * pValue; }
};

// A plain function has no object to record into, so it counts here. The counter outlives a test,
// and the one that reads it sets it to 0 first.
int sFreeCalls = 0;
void FreeListener() { ++sFreeCalls; }

class EventManagerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the host exists by the time events is
    // fetched from TovlinApp.
    TestHost host;
    EventManager* events = TovlinApp::Event();
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventManagerTest, DuplicatesRunTwiceAndRemoveDropsTheMostRecent) {
    Listener a{&log, "a"};
    events->Add(5, &a, &Listener::OnPlain);
    // The same id, object and member make a second entry, so each dispatch runs the listener
    // twice.
    events->Add(5, &a, &Listener::OnPlain);
    events->Dispatch(5, {});
    EXPECT_EQ(log.size(), 2u);

    events->Remove(5, &a, &Listener::OnPlain);
    log.clear();
    events->Dispatch(5);
    EXPECT_EQ(log.size(), 1u);

    const int before = events->eventCount();
    events->Remove(5, &a, &Listener::OnPlain);
    // Removing the last listener drops the id itself, which is why the count falls by one.
    EXPECT_EQ(events->eventCount(), before - 1);
    events->Remove(5, &a, &Listener::OnPlain); // unknown id: nothing
    events->Dispatch(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventManagerTest, AListenerOfAnotherTypeIsRefusedOnAddAndRemove) {
    Listener g{&log, "g"}, f{&log, "f"};
    events->Add(5, &g, &Listener::OnPlain);
    // The chain takes no arguments and OnInt takes an int: the add is refused with a logged error,
    // not an exception, and the chain keeps its one listener.
    events->Add(5, &f, &Listener::OnInt);
    EXPECT_EQ(events->ListenerCount(5), 1);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("Event 5 refuses a listener: its listeners take (), the new one takes (int)."), std::string::npos)
        << host.errors[0];
    events->Remove(5, &f, &Listener::OnInt);
    events->Dispatch(5, {});
    EXPECT_EQ(log, (std::vector<std::string>{"g"}));

    // Once the id is gone, the next listener decides its type.
    events->Delete(5);
    EXPECT_EQ(events->eventCount(), 0);
    events->Add(5, &f, &Listener::OnInt);
    events->Dispatch(5, {std::any(3)});
    EXPECT_EQ(log, (std::vector<std::string>{"g", "f3"}));
}

TEST_F(EventManagerTest, ListenersRunInOrderOfAddition) {
    Listener m{&log, "member"};
    sFreeCalls = 0;
    events->Add(GEventId::kRefreshCurrency, [&] { log.push_back("first"); });
    events->Add(GEventId::kRefreshCurrency, &m, &Listener::OnPlain);
    events->Add(GEventId::kRefreshCurrency, &FreeListener);
    // Add returns a key, which is how a lambda is named for removal. Members and free functions
    // can instead be given again just as they were added.
    const DelegateKey last = events->Add(GEventId::kRefreshCurrency, [&] { log.push_back("last"); });
    events->Dispatch(GEventId::kRefreshCurrency);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "member", "last"}));
    EXPECT_EQ(sFreeCalls, 1);

    events->Remove(GEventId::kRefreshCurrency, last);
    events->Remove(GEventId::kRefreshCurrency, &FreeListener);
    log.clear();
    events->Dispatch(GEventId::kRefreshCurrency);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "member"}));
    EXPECT_EQ(sFreeCalls, 1);
}

TEST_F(EventManagerTest, ArgumentsMustFitTheListenerType) {
    std::vector<std::string> got;
    events->Add(9, [&](int pCount, const std::string& pName) { got.push_back(pName + std::to_string(pCount)); });
    // The type held in the std::any counts, not how the parameter is declared: a const
    // std::string& parameter is served by a stored std::string.
    events->Dispatch(9, {std::any(2), std::any(std::string("coins"))});
    EXPECT_EQ(got, (std::vector<std::string>{"coins2"}));

    struct Bad {
        const char* name;
        std::vector<std::any> args;
    };
    // Matching is exact and converts nothing: 2.0f doesn't pass for an int, and "x" is stored as a
    // const char*, not as a std::string.
    const std::vector<Bad> bad = {
        {"none", {}},
        {"too few", {std::any(2)}},
        {"too many", {std::any(2), std::any(std::string("x")), std::any(3)}},
        {"swapped", {std::any(std::string("x")), std::any(2)}},
        {"char pointer for string", {std::any(2), std::any("x")}},
        {"float for int", {std::any(2.0f), std::any(std::string("x"))}},
        {"empty element", {std::any(), std::any(std::string("x"))}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        host.ClearLog();
        // A refusal is both logged and thrown, so a caller sees std::invalid_argument as well as
        // the log line.
        EXPECT_THROW(events->Dispatch(9, std::span<const std::any>(b.args)), std::invalid_argument);
        EXPECT_TRUE(host.LogContains("Event 9 cannot be dispatched"));
    }
    // Only the valid dispatch has reached the listener; the arguments are checked before it is
    // called.
    EXPECT_EQ(got.size(), 1u);
    // The manager is still usable after a refused dispatch.
    events->Dispatch(9, {std::any(1), std::any(std::string("gems"))});
    EXPECT_EQ(got.back(), "gems1");
}

TEST_F(EventManagerTest, AFrameworkExceptionIsLoggedPerListenerOthersPropagate) {
    events->Add(7, [&] { log.push_back("before"); });
    // A TvGameException ends just the listener that threw it. It is logged with the event id and
    // the chain goes on, so "after" still runs.
    events->Add(7, [] { throw TvGameException("ZK_listener failed"); });
    events->Add(7, [&] { log.push_back("after"); });
    events->Dispatch(7);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(host.LogContains("ZK__EVENT ERROR ID: 7"));
    EXPECT_TRUE(host.LogContains("ZK_listener failed"));

    // Any other exception type leaves Dispatch and reaches the caller.
    events->Add(8, [] { throw std::runtime_error("not ours"); });
    EXPECT_THROW(events->Dispatch(8), std::runtime_error);
    // The chain is left in order: it can be dispatched and changed again.
    events->Delete(8);
    EXPECT_EQ(events->ListenerCount(8), 0);
}

TEST_F(EventManagerTest, TheResultFormReturnsTheLastResultOrTheDefault) {
    Listener l;
    events->Add(3, &l, &Listener::Twice);
    events->Add(3, [](int pValue) { return pValue + 100; });
    // Both listeners run on 5: Twice gives 10, the lambda gives 105, and the later result is
    // returned.
    EXPECT_EQ(events->Dispatch<int>(3, {std::any(5)}), 105);
    EXPECT_EQ(events->Dispatch<int>(404, {std::any(5)}), 0); // nobody listens
    events->Dispatch(3, {std::any(5)});                      // the result may be ignored

    events->Add(3, [](int) -> int { throw TvGameException("ZK_no result"); });
    // The last listener throws, and the earlier results 10 and 105 don't stand in for it: the
    // default 0 comes back.
    EXPECT_EQ(events->Dispatch<int>(3, {std::any(5)}), 0);

    // The result type must match as exactly as the arguments. This chain returns int, so asking
    // for a string is refused, as is asking for an int from the chain on id 4, which returns
    // nothing.
    EXPECT_THROW(events->Dispatch<std::string>(3, {std::any(5)}), std::invalid_argument);
    events->Add(4, [] {});
    EXPECT_THROW(events->Dispatch<int>(4), std::invalid_argument);
}

TEST_F(EventManagerTest, ListenersChangingTheChainDuringADispatch) {
    DelegateKey self{}, victim{};
    // The keys are captured by reference because Add returns them only after the lambda has been
    // built; both are set before the first dispatch. Removing victim works at once, although its
    // turn was still to come, while the listener added here waits for the next dispatch.
    self = events->Add(6, [&] {
        log.push_back("self");
        events->Remove(6, self);
        events->Remove(6, victim);
        events->Add(6, [&] { log.push_back("added"); });
    });
    victim = events->Add(6, [&] { log.push_back("victim"); });
    events->Dispatch(6);
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    events->Dispatch(6);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));

    // The last listener removing itself drops the id while its chain is still running.
    DelegateKey only{};
    // The lambda still uses its captures after removing itself, so the manager has to keep the
    // callable alive until it returns.
    only = events->Add(11, [&] {
        events->Remove(11, only);
        log.push_back("only");
    });
    const int before = events->eventCount();
    events->Dispatch(11);
    EXPECT_EQ(events->eventCount(), before - 1);
    EXPECT_EQ(log.back(), "only");

    // Deleting a chain from its own listener, then re-adding under another type.
    events->Add(12, [&] {
        events->Delete(12);
        events->Add(12, [&](int) { log.push_back("int"); });
    });
    events->Dispatch(12);
    // Delete also forgot the argument types, so the id now takes an int. The replacement did not
    // run in the dispatch that added it; this one reaches it.
    events->Dispatch(12, {std::any(1)});
    EXPECT_EQ(log.back(), "int");
}

TEST_F(EventManagerTest, SetUesrIdRaisesReceivedUserIdAndAResetForgetsListeners) {
    int heard = 0;
    std::string idSeen;
    // The listener reads userId itself, which shows that the new value is stored before the event
    // is raised.
    events->Add(EventId::kReceivedUserId, [&] {
        ++heard;
        idSeen = TovlinApp::userId;
    });
    TovlinApp::SetUesrId("u-17");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(idSeen, "u-17");

    TovlinApp::Init(); // the SDK module it starts listens to its own events only
    // The manager is asked for again here, because events was fetched before Init.
    EXPECT_EQ(TovlinApp::Event()->ListenerCount(EventId::kReceivedUserId), 0);
    TovlinApp::SetUesrId("u-18");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(TovlinApp::userId, "u-18");
}

namespace {

// Member listeners reached through a second base, a virtual override and a const member: each
// must run on the right object and the right override.
struct First {
    virtual ~First() = default;
    // With a virtual destructor and this value, First takes up room inside Both, so the Second
    // part normally lies at an offset and a pointer to Both has to be shifted to reach it.
    int firstValue = 1;
};
struct Second {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Note(const std::string& pText) { log->push_back(name + ":" + pText); }
    void NoteCopy(std::string pText) { log->push_back(name + "=" + pText); }
    virtual void Hook(const std::string& pText) { log->push_back("base " + pText); }
    int Size(const std::string& pText) const { return static_cast<int>(pText.size()) + static_cast<int>(name.size()); }
    virtual ~Second() = default;
};
struct Both : First, Second {
    void Hook(const std::string& pText) override { log->push_back("both " + name + " " + pText); }
};

} // namespace

TEST_F(EventManagerTest, MemberListenersRunOnTheirObjectThroughBasesAndOverrides) {
    Both both;
    both.log = &log;
    both.name = "b";
    Second plain;
    plain.log = &log;
    plain.name = "p";
    // Members of the second base seen as members of Both: the object is adjusted.
    using Note = void (Both::*)(const std::string&);
    using NoteCopy = void (Both::*)(std::string);
    events->Add(7, &both, static_cast<Note>(&Second::Note));
    events->Add(7, &both, static_cast<NoteCopy>(&Second::NoteCopy)); // the argument taken by value
    events->Add(7, static_cast<Second*>(&both), &Second::Hook);      // virtual: the override runs
    events->Add(7, &plain, &Second::Hook);
    // One stored std::string serves every listener here: taking it by const reference or by value
    // counts as the same argument type, so they share a chain.
    events->Dispatch(7, {std::any(std::string("x"))});
    EXPECT_EQ(log, (std::vector<std::string>{"b:x", "b=x", "both b x", "base x"}));

    // The same object and member forms as in Add pick out the entries. NoteCopy and the Hook of
    // plain stay, still in their order.
    events->Remove(7, &both, static_cast<Note>(&Second::Note));
    events->Remove(7, static_cast<Second*>(&both), &Second::Hook);
    log.clear();
    events->Dispatch(7, {std::any(std::string("y"))});
    EXPECT_EQ(log, (std::vector<std::string>{"b=y", "base y"}));

    events->Add(8, static_cast<const Second*>(&both), &Second::Size);
    // "four" has 4 characters and the name "b" has 1, giving 5. The name is part of the sum so
    // that running on a wrong object would show.
    EXPECT_EQ(events->Dispatch<int>(8, {std::any(std::string("four"))}), 5);
}
