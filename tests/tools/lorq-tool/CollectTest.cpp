// lorq-tool collect end to end: the real receiver in a child process, the real server channel in
// the test's engine, and faults at many moments on both sides. Whatever happens, every reported
// event is stored exactly once, or is still held by the client for its next batch.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <random>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/statistics/EventReporter.h"
#include "framework/statistics/ServerReporter.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

#ifdef LORQ_TOOL_PATH

namespace {

namespace fs = std::filesystem;
using namespace Lorq::Module::Statistic;
using Clock = std::chrono::steady_clock;

// mkdtemp fills in the X characters inside the string itself, so it needs this writable copy. On
// failure the path comes back empty, which SetUp asserts against before any test runs.
fs::path MakeTempDir(const char* pPrefix) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(pPrefix) + "-XXXXXX")).string();
    return ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

// "lorq-tool collect --db <db> --port <port> <extra>" as a child process, until killed.
class Collector {
public:
    // Leaves the object in one of three states. With the listening line seen, port() is above
    // zero. If the child exited first, port() stays 0 and status() holds its exit code. If ten
    // seconds pass with neither, port() is 0 and status() is -1, and the child is still owned, so
    // the destructor ends it. Callers therefore check port() before using the collector.
    Collector(const fs::path& pDir, int pPort, std::vector<std::string> pExtra = {})
        : mOut(pDir / ("collect-" + std::to_string(sStarts++) + ".out")) {
        fs::create_directories(pDir);
        // The directory must exist before the child opens its output file in it. Collectors given
        // the same pDir share one stats.db, which is how a restarted receiver finds what an
        // earlier one stored.
        const std::string db = (pDir / "stats.db").string(), port = std::to_string(pPort), out = mOut.string();
        std::vector<std::string> args = {LORQ_TOOL_PATH, "collect", "--db", db, "--port", port};
        args.insert(args.end(), pExtra.begin(), pExtra.end());
        mPid = ::fork();
        if (mPid == 0) {
            // Both output streams go to one file, so output() shows error messages as well as the
            // listening line.
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            // These pointers reach into the strings of args, which must stay unchanged until execv
            // has taken them. execv also needs the closing null pointer.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(LORQ_TOOL_PATH, argv.data());
            ::_exit(127);
        }
        // Up once it says where it listens, or gone when it could not.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            const std::string text = LorqTest::ReadFile(mOut);
            // The newline must have arrived too, otherwise a half-written port such as "80" of
            // "8080" could be read. The searched prefix is 17 characters long, so the digits start
            // at offset 17, and stoi stops at the first character that is not a digit.
            if (const auto at = text.find("http://127.0.0.1:"); at != std::string::npos && text.find('\n', at) != std::string::npos) {
                mPort = std::stoi(text.substr(at + 17));
                return;
            }
            int status = 0;
            // WNOHANG makes this a check, not a wait. Once it returns the pid, the child is reaped
            // and the number may be reused, so mPid is cleared to keep Stop from signalling some
            // other process.
            if (::waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = 0;
                mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~Collector() { Stop(SIGTERM); }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    int port() const { return mPort; }
    // The exit status when it stopped by itself, else -1.
    int status() const { return mStatus; }
    std::string output() const { return LorqTest::ReadFile(mOut); }
    // Does nothing when the child is already reaped, so the destructor may follow an explicit
    // Stop. The test for zero or less also keeps a pid of -1 away from kill, where it would
    // address every process the user may signal. The blocking waitpid matters to callers: when
    // Stop returns, the process is gone and the next collector can take its port and database.
    void Stop(int pSignal) {
        if (mPid <= 0) return;
        ::kill(mPid, pSignal);
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mPid = 0;
    }

private:
    // Numbers the output files across the whole test process. A collector restarted in the same
    // directory thus reads a fresh file and cannot mistake its predecessor's listening line for
    // its own.
    static inline int sStarts = 0;
    fs::path mOut;
    pid_t mPid = 0;
    int mPort = 0;
    int mStatus = -1;
};

// status stays -1 when the command did not exit normally. head is the first output line, with the
// totals, and err is what it wrote to standard error.
struct Summary {
    int status = -1;
    std::string head, err;
    std::map<std::string, int> counts; // stored events by name
};

// Runs the tool's summary on the same stats.db a collector in pDir writes, possibly while that
// collector is still running. The directory is created first because the shell redirects into it
// even when there is no database yet.
Summary ReadSummary(const fs::path& pDir) {
    fs::create_directories(pDir);
    const fs::path out = pDir / "summary.out", err = pDir / "summary.err";
    const std::string cmd = "'" LORQ_TOOL_PATH "' collect --db '" + (pDir / "stats.db").string() + "' --summary >'" + out.string() +
        "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    Summary s;
    s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    s.err = LorqTest::ReadFile(err);
    std::istringstream lines(LorqTest::ReadFile(out));
    std::getline(lines, s.head);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int count = 0;
        std::string name;
        // A line such as "2 a" becomes counts["a"] = 2. Lines that do not begin with a number and
        // a word are passed over.
        if (words >> count >> name) s.counts[name] = count;
    }
    return s;
}

// The cast gives null when the registered channel is of another type. The callers use the result
// without a check, so a Client has to be alive before they run.
ServerReporter* Server() { return dynamic_cast<ServerReporter*>(EventReporter::Find(EventSendChannel::Server)); }

// Joins the open batch with the sealed one that is out or waiting to be resent. A sealed batch may
// already be stored by a receiver whose answer was lost, so this set means "not stored yet" only
// after Drain has left no sealed batch.
std::set<std::string> HeldByClient() {
    std::set<std::string> held;
    const ServerEventJournal& journal = Server()->journal();
    for (const ServerEvent& e : journal.openBatch().events) held.insert(e.eventName);
    if (journal.sealed())
        for (const ServerEvent& e : journal.sealed()->events) held.insert(e.eventName);
    return held;
}

// The server channel of a game on pDir, reporting events named "e<n>".
struct Client {
    LorqTest::TestHost host;
    // The host comes up before the channel is chosen and the address set. Its persistent directory
    // is given by the caller, so a later Client on the same directory continues from the journal
    // an earlier process left there.
    explicit Client(const fs::path& pDir, const std::string& pUrl) : host({.persistentDir = pDir}) {
        EventReporter::SetChannel(EventSendChannel::Server);
        EventReporter::SetReportUrl(pUrl);
    }
    void Report(int pIndex) { EventReporter::Send(EventerArgs("e" + std::to_string(pIndex)).SetResult(EventSendChannel::Server)); }
    bool WaitAnswer() {
        // True means only that no send is under way. A refused connection or a timeout ends the
        // wait just as an answer does, so tests look at the journal to learn whether the batch was
        // taken.
        return host.FrameUntil([] { return !ServerReporter::isSending(); }, 30) >= 0;
    }
    // Reports until nothing sent is left unanswered: no batch out, fewer events than one batch.
    void Drain(int& pNext, std::set<std::string>& pReported) {
        // Each pass reports one more event and waits for the channel to fall quiet, which gives a
        // kept batch further chances to be delivered. pNext and pReported belong to the caller, so
        // new names continue the numbering and enter the final count. The guard ends the loop
        // after 400 passes if the receiver never takes the batch, and the check below then fails.
        for (int guard = 0;
             guard < 400 && (Server()->journal().sealed() || Server()->journal().heldCount() >= ServerReporter::kDefaultLimit); ++guard) {
            pReported.insert("e" + std::to_string(pNext));
            Report(pNext++);
            ASSERT_TRUE(WaitAnswer());
        }
        EXPECT_FALSE(Server()->journal().sealed());
    }
};

// Every reported event is stored once or still held by the client, not both; nothing is stored
// twice. Prints the figure.
void ExpectExactlyOnce(const char* pCase, const fs::path& pDir, const std::set<std::string>& pReported,
                       const std::set<std::string>& pHeld) {
    // Call this after Drain. With a batch still sealed, an event could be in the database and in
    // pHeld at once and would be counted under both.
    const Summary summary = ReadSummary(pDir);
    // A fatal check, because the parsing below relies on the summary's first line being there.
    ASSERT_EQ(summary.status, 0) << summary.err;
    int twice = 0, lost = 0, both = 0;
    for (const auto& [name, count] : summary.counts) {
        // Event names are unique within a test, so any count but 1 is an event stored again.
        if (count != 1) ++twice;
        if (pHeld.count(name)) ++both;
    }
    for (const std::string& name : pReported)
        if (!summary.counts.count(name) && !pHeld.count(name)) ++lost;
    // Only what the client dropped at its cap, and counted, may be missing.
    const auto at = summary.head.find(" events dropped by clients");
    // For a line ending in "; 4 events dropped by clients", at points to the space after the 4 and
    // from to the space before it, which leaves "4". The drops the journal itself still counts are
    // added to that number.
    const auto from = summary.head.rfind(' ', at - 1);
    const long dropped = std::stol(summary.head.substr(from + 1, at - from - 1)) + static_cast<long>(Server()->journal().dropped());
    EXPECT_EQ(twice, 0) << pCase << ": " << summary.head;
    // An upper bound and not an equality, since a dropped event need not be among the names in
    // pReported.
    EXPECT_LE(lost, dropped) << pCase << ": a missing event can only be one the client dropped and counted";
    EXPECT_EQ(both, 0) << pCase;
    std::printf(
        "collect-test: %s: %zu events reported, %zu stored once, %zu held by the client for its next batch, %d stored twice, "
        "%d missing, %ld dropped at the client's cap and counted; %s\n",
        pCase, pReported.size(), summary.counts.size(), pHeld.size(), twice, lost, dropped, summary.head.c_str());
}

class CollectTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = MakeTempDir("lorq-collect");
        ASSERT_FALSE(mDir.empty());
    }
    void TearDown() override {
        // With an error code, remove_all reports failure without throwing. The test body's
        // collectors and clients are already destroyed here, so nothing is writing into the
        // directory.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    // A port free a moment ago.
    int FreePort() {
        // Port 0 lets the system choose. The probe is stopped when this function returns, so the
        // port is free again, but another process could take it; the tests therefore assert that
        // their collector got the port they asked for. The separate directory keeps the probe's
        // database apart from the test's.
        Collector probe(mDir / "probe", 0);
        return probe.port();
    }
    std::string Url(int pPort) const { return "http://127.0.0.1:" + std::to_string(pPort) + "/stats"; }

    fs::path mDir;
};

} // namespace

TEST_F(CollectTest, StoresABatchOnceAndAnswersAsTheStatisticsServer) {
    Collector collector(mDir, 0);
    ASSERT_GT(collector.port(), 0) << collector.output();
    httplib::Client http("127.0.0.1", collector.port());
    const std::string batch =
        R"({"appId":"7","requestId":"r-1","extraParameters":[{"name":"droppedEvents","value":"4"}],)"
        R"("events":[{"eventName":"a","timeStamp":1},{"eventName":"b","timeStamp":2},{"eventName":"a","timeStamp":3}]})";
    struct Case {
        const char* name;
        std::string body;
        int errorCode;
    };
    // The order matters: the second entry is a repeat only because the first was stored. It still
    // answers 0, so a client that missed the first answer can let go of its batch. The last three
    // answer 1 and leave no trace in the totals checked below.
    for (const Case& c : std::vector<Case>{{"a batch", batch, 0},
                                           {"the same batch again", batch, 0},
                                           {"not JSON", "{{{", 1},
                                           {"no requestId", R"({"events":[]})", 1},
                                           {"an event without a name", R"({"requestId":"r-2","events":[{"timeStamp":1}]})", 1}}) {
        auto res = http.Post("/stats", c.body, "application/json");
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(nlohmann::json::parse(res->body)["errorCode"], c.errorCode) << c.name << ": " << res->body;
    }
    const Summary summary = ReadSummary(mDir);
    EXPECT_EQ(summary.status, 0) << summary.err;
    // The name "a" appears twice in one batch and is counted twice: repeats are recognised by
    // requestId, not by event name.
    EXPECT_EQ(summary.counts, (std::map<std::string, int>{{"a", 2}, {"b", 1}}));
    EXPECT_NE(summary.head.find("3 events in 1 batches; 2 deliveries (1 repeats stored nothing); 4 events dropped by clients"),
              std::string::npos)
        << summary.head;

    // It has its own directory, so the port is the only thing the two collectors compete for.
    Collector second(mDir / "second", collector.port());
    EXPECT_EQ(second.status(), 1) << "a port in use is not shared";
    EXPECT_NE(second.output().find("cannot listen on 127.0.0.1:" + std::to_string(collector.port()) + ": the port is in use"),
              std::string::npos)
        << second.output();
    // Port numbers end at 65535.
    Collector outOfRange(mDir / "range", 70000);
    EXPECT_NE(outOfRange.status(), 0);
    EXPECT_NE(outOfRange.output().find("--port"), std::string::npos) << outOfRange.output();
    // There is no database in this directory, and the summary must fail instead of reporting zero
    // events.
    EXPECT_EQ(ReadSummary(mDir / "none").status, 1);
}

TEST_F(CollectTest, ReceiverDownThenUp) {
    const int port = FreePort();
    Client client(mDir / "game", Url(port));
    std::set<std::string> reported;
    int next = 0;
    for (; next < 50; ++next) {
        reported.insert("e" + std::to_string(next));
        client.Report(next);
        // Waiting after each report gives the channel time to fail again and again, so the single
        // error line expected below covers many reports.
        ASSERT_TRUE(client.WaitAnswer());
    }
    EXPECT_EQ(Server()->journal().heldCount(), 50) << "nothing taken, nothing lost";
    Collector collector(mDir, port);
    ASSERT_EQ(collector.port(), port) << collector.output();
    // next is 50 here, so Drain goes on with "e50" and no name is used twice.
    client.Drain(next, reported);
    int outage = 0;
    for (const std::string& line : client.host.errors) outage += line.find("ServerReporter") != std::string::npos ? 1 : 0;
    EXPECT_EQ(outage, 1) << "the outage is one line";
    EXPECT_EQ(client.host.CountLines("took a batch again"), 1);
    ExpectExactlyOnce("receiver down then up", mDir, reported, HeldByClient());
}

TEST_F(CollectTest, ReceiverThatNeverAnswers) {
    // Held by pointer so that it can be stopped in the middle of the test. The collector that
    // follows uses the same port and the same database.
    auto silent = std::make_unique<Collector>(mDir, 0, std::vector<std::string>{"--no-answer"});
    const int port = silent->port();
    ASSERT_GT(port, 0) << silent->output();
    Client client(mDir / "game", Url(port));
    // The receiver accepts but does not answer, so only this timeout ends the send. The short
    // value keeps the test quick.
    ServerReporter::SetUploadTimeOut(0.3);
    std::set<std::string> reported;
    int next = 0;
    for (; next < 20; ++next) {
        reported.insert("e" + std::to_string(next));
        client.Report(next);
    }
    ASSERT_TRUE(client.WaitAnswer());
    EXPECT_EQ(Server()->journal().heldCount(), 20) << "no answer: the batch is kept";
    silent.reset();
    Collector collector(mDir, port);
    ASSERT_EQ(collector.port(), port) << collector.output();
    client.Drain(next, reported);
    const Summary summary = ReadSummary(mDir);
    // If a timed-out batch were resent under a new request id, a receiver that had stored it the
    // first time would count a second batch and its events again.
    EXPECT_NE(summary.head.find("20 events in 1 batches"), std::string::npos)
        << "every delivery carried the same request id: " << summary.head;
    ExpectExactlyOnce("receiver that never answers", mDir, reported, HeldByClient());
}

TEST_F(CollectTest, ReceiverKilledAtRandomMoments) {
    const int port = FreePort();
    Client client(mDir / "game", Url(port));
    ServerReporter::SetUploadTimeOut(2);
    // The fixed seed repeats the same sequence of random numbers in each run, though process
    // timing still varies.
    std::mt19937 rng(211);
    std::set<std::string> reported;
    int next = 0;
    const int rounds = 25;
    for (int round = 0; round < rounds; ++round) {
        // It stores a batch, then waits a little before answering: a kill may fall before the
        // batch is stored, between storing and answering, or after.
        Collector collector(mDir, port, {"--delay", "20"});
        ASSERT_EQ(collector.port(), port) << collector.output();
        // The kill falls 0 to 149 ms after the collector is up. In the meantime about every third
        // frame reports an event, with no wait for answers, so batches are often in flight when it
        // comes.
        const auto killAt = Clock::now() + std::chrono::milliseconds(rng() % 150);
        while (Clock::now() < killAt) {
            if (rng() % 3 == 0) {
                reported.insert("e" + std::to_string(next));
                client.Report(next++);
            }
            client.host.Frame(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // SIGKILL leaves the receiver no chance to finish or tidy up. The client lives on through
        // all the rounds and carries its unanswered batch to the next collector.
        collector.Stop(SIGKILL);
    }
    Collector collector(mDir, port);
    client.Drain(next, reported);
    ExpectExactlyOnce("receiver killed at 25 random moments", mDir, reported, HeldByClient());
}

// Run in a child process by the test below: reports events against a collector and tells each
// reported event's number on a pipe, until it is killed.
TEST(CollectClientChild, DISABLED_ReportsInALoop) {
    const char* dir = std::getenv("LORQ_COLLECT_DIR");
    const char* url = std::getenv("LORQ_COLLECT_URL");
    const char* fdText = std::getenv("LORQ_COLLECT_FD");
    const char* base = std::getenv("LORQ_COLLECT_BASE");
    // These variables are set by the parent test. Without them, as when disabled tests are run by
    // hand, there is no collector or pipe to use.
    if (!dir || !url || !fdText || !base) GTEST_SKIP() << "started by CollectTest.ClientKilledAtRandomMoments";
    const int fd = std::atoi(fdText);
    Client client(dir, url);
    for (int i = std::atoi(base);; ++i) {
        client.Report(i);
        // The number is sent after the event is reported. A kill between the two leaves an event
        // the parent never hears of, which does no harm: only names in pReported are checked for
        // loss, while the check for double storage covers all stored names.
        if (::write(fd, &i, sizeof(i)) != sizeof(i)) break;
        client.host.Frame(1);
        // Faster than a game reports, slower than the uploads drain even on a busy machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(CollectTest, ClientKilledAtRandomMoments) {
    // One collector serves all rounds. Its delay before answering widens the time in which a
    // client can die with a batch stored but not confirmed.
    Collector collector(mDir, 0, {"--delay", "15"});
    ASSERT_GT(collector.port(), 0) << collector.output();
    const fs::path game = mDir / "game";
    std::mt19937 rng(307);
    std::set<std::string> reported;
    const int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            // The child's own test output would mix with the parent's, so it goes to /dev/null.
            // The child then executes the test binary afresh, so it starts with new engine state
            // instead of a copy of the parent's, and the pipe's write end stays open across that.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv("LORQ_COLLECT_DIR", game.c_str(), 1);
            ::setenv("LORQ_COLLECT_URL", Url(collector.port()).c_str(), 1);
            ::setenv("LORQ_COLLECT_FD", std::to_string(pipeFds[1]).c_str(), 1);
            ::setenv("LORQ_COLLECT_BASE", std::to_string(round * 1000000).c_str(), 1);
            ::execl("/proc/self/exe", "lorq_tests", "--gtest_also_run_disabled_tests",
                    "--gtest_filter=CollectClientChild.DISABLED_ReportsInALoop", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // The random delay starts only when the first number arrives, so the child's startup time
        // does not use it up. A child that dies early also wakes poll, by closing the pipe, and is
        // caught by the WIFSIGNALED check.
        pollfd wait{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(::poll(&wait, 1, 20000), 1) << "the child never reported";
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 250));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
        // The killed child's host folders (named by the test host after its process id).
        std::error_code ec;
        // A process killed this way runs no destructors, so the parent removes its folder.
        fs::remove_all(fs::temp_directory_path() / ("lorq-test-" + std::to_string(pid) + "-0"), ec);
        // The numbers wait in the pipe until the child is dead: at one per 2 ms, 250 ms makes
        // about 125 numbers or 500 bytes, far below a pipe's capacity. The loop ends at end of
        // file, which comes only because the parent closed its own copy of the write end.
        int value = 0;
        while (::read(pipeFds[0], &value, sizeof(value)) == sizeof(value)) reported.insert("e" + std::to_string(value));
        ::close(pipeFds[0]);
    }
    // Opens the directory the killed children used, so whatever they left undelivered is now this
    // client's to send.
    Client client(game, Url(collector.port()));
    // Each round numbers from its own million, the last from 19000000. Starting at 20000000 keeps
    // Drain's names clear of them all.
    int next = rounds * 1000000;
    client.Drain(next, reported);
    const Summary summary = ReadSummary(mDir);
    std::printf("collect-test: the client was killed %d times; %s\n", rounds, summary.head.c_str());
    ExpectExactlyOnce("client killed at 20 random moments", mDir, reported, HeldByClient());
}

#endif
