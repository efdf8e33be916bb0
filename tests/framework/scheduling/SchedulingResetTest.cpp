#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/events/EventManager.h"
#include "framework/scheduling/ConditionalTask.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/TimerManager.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

// A callback that resets the module registry destroys the module that is calling it. The pass,
// walk or dispatch it came from must stop touching the old module (a use-after-free the sanitizer
// build reports), later callbacks of that pass must not run, and the fresh module works.
TEST(SchedulingReset, ACallbackMayResetTheRegistry) {
    struct Case {
        const char* name;
        // Registers a callback that calls reset() and, after it in the same pass, one that
        // counts into *later; then drives the pass.
        std::function<void(TestHost&, int* later)> run;
        // The fresh module still schedules: returns how often a new callback ran.
        std::function<int(TestHost&)> fresh;
    };
    const std::vector<Case> cases = {
        {"timer pass",
         [](TestHost& h, int* later) {
             TovlinApp::Timer()->Update([] { TovlinApp::Init(); });
             TovlinApp::Timer()->Update([later] { ++*later; });
             TovlinApp::Timer()->WorldSecond([later] { ++*later; });
             h.Frame(2);
         },
         [](TestHost& h) {
             int n = 0;
             TovlinApp::Timer()->Update([&] { ++n; });
             h.Frame(2);
             return n;
         }},
        {"physics-step timer pass",
         [](TestHost& h, int* later) {
             TovlinApp::Timer()->GameSecond([] { TovlinApp::Init(); });
             TovlinApp::Timer()->FixUpdate([later] { ++*later; });
             h.PhysicsSteps(2);
         },
         [](TestHost& h) {
             int n = 0;
             TovlinApp::Timer()->FixUpdate([&] { ++n; });
             h.PhysicsSteps(2);
             return n;
         }},
        {"task walk",
         [](TestHost& h, int* later) {
             ModuleHub::Task()->Create<ConditionalTask>()->finishCondition = [](TaskBase*) {
                 TovlinApp::Init();
                 return false;
             };
             ModuleHub::Task()->Create<ConditionalTask>()->finishCondition = [later](TaskBase*) {
                 ++*later;
                 return false;
             };
             h.Frame(2);
         },
         [](TestHost& h) {
             int n = 0;
             ModuleHub::Task()->Create<ConditionalTask>()->finishCondition = [&](TaskBase*) { return ++n == 2; };
             h.Frame(3);
             return n == 2 && ModuleHub::Task()->taskCount() == 0 ? 2 : 0;
         }},
        {"event dispatch",
         [](TestHost&, int*) {
             TovlinApp::Event()->Add(5, [] { TovlinApp::Init(); });
             TovlinApp::Event()->Add(5, [] {});
             TovlinApp::Event()->Dispatch(5);
         },
         [](TestHost&) {
             int n = 0;
             EXPECT_EQ(TovlinApp::Event()->ListenerCount(5), 0);
             TovlinApp::Event()->Add(5, [&] { ++n; });
             TovlinApp::Event()->Dispatch(5);
             TovlinApp::Event()->Dispatch(5);
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host;
        int later = 0;
        c.run(host, &later);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(c.fresh(host), 2);
    }
}
