// lorq-tool collect: a loopback receiver for the statistics server channel. It answers an upload
// as the statistics server does ({"errorCode":0} once the batch is stored) and keeps every event
// once in SQLite, keyed by the batch's request id and the event's place in it, so a batch that
// arrives again (a lost answer, a restart) adds nothing.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

// The parsed options of one collect run, filled by the command line and read by Collect. With
// summary set, db is the one other member that matters.
struct CollectArgs {
    std::string db;
    int port = 8090;
    bool summary = false;
    int delayMs = 0;
    bool noAnswer = false;
};

constexpr const char* kHost = "127.0.0.1";
// 32 shifted left by 20 bits is 33,554,432 bytes (32 MiB). The server turns away a larger body
// before the POST handler sees it.
constexpr std::size_t kMaxBatchBytes = 32u << 20;
// Counted in bytes, so an id with non-ASCII characters reaches the limit with fewer than 128
// characters.
constexpr std::size_t kMaxRequestIdBytes = 128;
constexpr const char* kDroppedName = "droppedEvents";

// The events key (requestId, eventIndex) is what lets Store skip an event that arrives again, so
// it must stay unique. IF NOT EXISTS leaves the tables of an existing database as they are: a
// column added here does not appear in a database made earlier.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS batches(
  requestId TEXT PRIMARY KEY,
  receivedAt INTEGER NOT NULL,
  deliveries INTEGER NOT NULL,
  eventCount INTEGER NOT NULL,
  droppedEvents INTEGER NOT NULL,
  appId TEXT NOT NULL,
  userId TEXT NOT NULL,
  clientVersion TEXT NOT NULL,
  header TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(
  requestId TEXT NOT NULL,
  eventIndex INTEGER NOT NULL,
  eventName TEXT NOT NULL,
  timeStamp INTEGER NOT NULL,
  event TEXT NOT NULL,
  PRIMARY KEY(requestId, eventIndex)) WITHOUT ROWID;
)sql";

// A batch as the statistics channel uploads it, checked before anything is stored.
struct Batch {
    std::string requestId;
    std::string header; // the batch JSON without its events
    std::string appId, userId, clientVersion;
    // Events the client reports as lost before sending; stays 0 when the batch does not mention
    // them.
    std::int64_t dropped = 0;
    struct Event {
        std::string name;
        std::int64_t timeStamp = 0;
        // Written out again from the parsed JSON, so it is not the uploaded text byte for byte:
        // nlohmann::json orders an object's keys by name and the spacing goes.
        std::string json;
    };
    // The position in this list becomes eventIndex in the database, so the upload's order must be
    // kept for a repeated batch to meet its own keys.
    std::vector<Event> events;
};

// Text from the network as one line of the access log: control characters become '?'.
std::string Printable(std::string pText) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed, count as below
    // 0x20 and spoil UTF-8 text. A path "/a" followed by a line feed and "b" comes out as "/a?b",
    // so it cannot start a log line of its own.
    for (char& c : pText)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return pText;
}

// A missing member and one that is not text both give "", which the NOT NULL text columns accept.
std::string TextMember(const nlohmann::json& pObject, const char* pName) {
    auto it = pObject.find(pName);
    return it != pObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "" when pBody is a batch, else what is wrong with it.
std::string ReadBatch(const std::string& pBody, Batch& pOut) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next line refuses.
    nlohmann::json doc = nlohmann::json::parse(pBody, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "the body is not a JSON object";
    auto id = doc.find("requestId");
    // An empty id is refused too, because all batches without an id would otherwise share one key
    // and be taken for repeats of each other.
    if (id == doc.end() || !id->is_string() || id->get<std::string>().empty()) return "no \"requestId\"";
    pOut.requestId = id->get<std::string>();
    if (pOut.requestId.size() > kMaxRequestIdBytes) return "the \"requestId\" is too long";
    auto events = doc.find("events");
    if (events == doc.end() || !events->is_array()) return "no \"events\" list";
    // One bad event refuses the whole batch, so a batch is never stored in part. The list's size
    // is the index of the event being read: in a list of one good event and the number 5, the
    // message names event 1.
    for (const auto& e : *events) {
        auto name = e.is_object() ? e.find("eventName") : e.end();
        auto stamp = e.is_object() ? e.find("timeStamp") : e.end();
        // The object test comes first because the two iterators mean something only for an object.
        // A time stamp of 1.5 or one written as text is refused.
        if (!e.is_object() || name == e.end() || !name->is_string() || stamp == e.end() || !stamp->is_number_integer())
            return fmt::format("event {} has no \"eventName\" text and \"timeStamp\" number", pOut.events.size());
        pOut.events.push_back(
            {name->get<std::string>(), stamp->get<std::int64_t>(), e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
    }
    // A missing list, or one without the entry, leaves the count at 0. If the entry occurs more
    // than once, the last one counts.
    auto extras = doc.find("extraParameters");
    if (extras != doc.end() && extras->is_array())
        for (const auto& p : *extras)
            if (p.is_object() && TextMember(p, "name") == kDroppedName) {
                const std::string value = TextMember(p, "value");
                try {
                    // stoll throws on empty text, on text that starts with no number and on a
                    // value out of range, and each of these refuses the batch. A negative count
                    // such as "-3" is stored as 0.
                    pOut.dropped = std::max<std::int64_t>(0, std::stoll(value));
                } catch (const std::exception&) {
                    return "\"droppedEvents\" is not a number";
                }
            }
    pOut.appId = TextMember(doc, "appId");
    pOut.userId = TextMember(doc, "userId");
    pOut.clientVersion = TextMember(doc, "clientVersion");
    // Done last, since the events have been copied out by now and the iterator to them is no
    // longer valid after this. What remains of the document is the header.
    doc.erase("events");
    pOut.header = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "";
}

// The SQLite database of received events. One connection, used by one handler at a time.
class EventStore {
public:
    // Opens the database for collecting or, read-only, for the summary. It throws ToolError on
    // failure, so an EventStore that exists has its connection open and both tables at hand.
    EventStore(const std::string& pPath, bool pReadOnly) : mPath(pPath) {
        if (pReadOnly && !std::filesystem::is_regular_file(pPath)) throw ToolError("no statistics database at " + pPath);
        const int flags = pReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(pPath.c_str(), &mDb, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            // SQLite hands back a connection even when opening fails, and the reason is read from
            // it before it is closed. The pointer stays null when there was no memory for one.
            const std::string why = mDb ? sqlite3_errmsg(mDb) : "out of memory";
            sqlite3_close(mDb);
            throw ToolError("cannot open the database " + pPath + ": " + why);
        }
        // Another process may hold the database, for example a summary run beside a collector; a
        // locked database is retried for up to 5 seconds before the call fails.
        sqlite3_busy_timeout(mDb, 5000);
        // Write-ahead log, synced at every commit: an answered batch survives a kill and a crash.
        if (!pReadOnly) Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        // A read-only connection cannot create tables, so it runs a query that returns no rows but
        // fails when either table is missing. A file that is no statistics database is thus
        // reported here.
        Exec(pReadOnly ? "SELECT 1 FROM batches, events LIMIT 0;" : kSchema);
    }
    // sqlite3_close refuses while prepared statements are open. Each Statement is a local of Store
    // or PrintSummary, so none outlives the connection.
    ~EventStore() { sqlite3_close(mDb); }
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    struct Stored {
        bool repeat = false; // the request id was stored before
        int added = 0;       // events new to the database
    };
    // The whole batch in one transaction.
    Stored Store(const Batch& pBatch) {
        // The server runs handlers on several threads, while the transaction and the change count
        // read below belong to the one connection they share. The lock therefore covers everything
        // from BEGIN to COMMIT.
        std::lock_guard lock(mLock);
        Stored out;
        // IMMEDIATE takes the write lock at once, so waiting for another process happens here and
        // not halfway through the batch. It stands outside the try because a failed BEGIN leaves
        // nothing to roll back.
        Exec("BEGIN IMMEDIATE;");
        try {
            const auto now =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
            // Asked before the insert below, after which the id would be found in any case.
            Statement known(*this, "SELECT 1 FROM batches WHERE requestId = ?1;");
            known.Bind(1, pBatch.requestId);
            out.repeat = known.Step();
            // A repeat raises deliveries and leaves the rest of the row as the first delivery
            // wrote it. An id delivered three times has one row with deliveries = 3.
            Statement batch(
                *this,
                "INSERT INTO batches(requestId, receivedAt, deliveries, eventCount, droppedEvents, appId, userId, clientVersion, header) "
                "VALUES(?1, ?2, 1, ?3, ?4, ?5, ?6, ?7, ?8) "
                "ON CONFLICT(requestId) DO UPDATE SET deliveries = deliveries + 1;");
            batch.Bind(1, pBatch.requestId);
            batch.Bind(2, now);
            batch.Bind(3, static_cast<std::int64_t>(pBatch.events.size()));
            batch.Bind(4, pBatch.dropped);
            batch.Bind(5, pBatch.appId);
            batch.Bind(6, pBatch.userId);
            batch.Bind(7, pBatch.clientVersion);
            batch.Bind(8, pBatch.header);
            batch.Step();
            // Prepared once and reused for each event of the batch.
            Statement event(*this,
                            "INSERT OR IGNORE INTO events(requestId, eventIndex, eventName, timeStamp, event) VALUES(?1, ?2, ?3, ?4, ?5);");
            for (std::size_t i = 0; i < pBatch.events.size(); ++i) {
                const Batch::Event& e = pBatch.events[i];
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so this must come before the Bind calls.
                event.Reset();
                event.Bind(1, pBatch.requestId);
                event.Bind(2, static_cast<std::int64_t>(i));
                event.Bind(3, e.name);
                event.Bind(4, e.timeStamp);
                event.Bind(5, e.json);
                event.Step();
                // An ignored insert changes 0 rows and a new one changes 1. A batch of 3 events
                // gives added = 3 the first time and 0 when it arrives again.
                out.added += sqlite3_changes(mDb);
            }
            Exec("COMMIT;");
        } catch (...) {
            // The statements above are already finalized when this runs, as leaving the try block
            // destroyed them. The rollback's own result is ignored so that the first error reaches
            // the caller.
            sqlite3_exec(mDb, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
        return out;
    }

    // Prints the totals, then one line for each event name. Repeats are deliveries minus batches:
    // 3 batches delivered 5 times in all make 2 repeats.
    void PrintSummary() {
        std::lock_guard lock(mLock);
        std::int64_t events = 0, batches = 0, deliveries = 0, dropped = 0;
        {
            Statement s(*this, "SELECT COUNT(*) FROM events;");
            if (s.Step()) events = s.Int(0);
        }
        {
            // SUM over an empty table is NULL; COALESCE turns it into 0.
            Statement s(*this, "SELECT COUNT(*), COALESCE(SUM(deliveries), 0), COALESCE(SUM(droppedEvents), 0) FROM batches;");
            if (s.Step()) {
                batches = s.Int(0);
                deliveries = s.Int(1);
                dropped = s.Int(2);
            }
        }
        fmt::print("{}: {} events in {} batches; {} deliveries ({} repeats stored nothing); {} events dropped by clients before sending\n",
                   mPath, events, batches, deliveries, deliveries - batches, dropped);
        Statement s(*this, "SELECT eventName, COUNT(*) FROM events GROUP BY eventName ORDER BY eventName;");
        while (s.Step()) fmt::print("{:>8}  {}\n", s.Int(1), Printable(s.Text(0)));
    }

private:
    // Owns one prepared statement and finalizes it on destruction, also when an exception passes.
    // Errors are thrown through the store, whose connection holds the message. Parameters count
    // from 1, columns from 0.
    class Statement {
    public:
        Statement(EventStore& pStore, const char* pSql) : mStore(pStore) {
            if (sqlite3_prepare_v2(pStore.mDb, pSql, -1, &mStmt, nullptr) != SQLITE_OK) pStore.Fail("prepare");
        }
        ~Statement() { sqlite3_finalize(mStmt); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        void Bind(int pAt, const std::string& pText) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may change or go
            // before the statement runs. The explicit size keeps text with a zero byte whole.
            Check(sqlite3_bind_text(mStmt, pAt, pText.data(), static_cast<int>(pText.size()), SQLITE_TRANSIENT));
        }
        void Bind(int pAt, std::int64_t pValue) { Check(sqlite3_bind_int64(mStmt, pAt, pValue)); }
        // True while a row is at hand.
        bool Step() {
            const int rc = sqlite3_step(mStmt);
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) mStore.Fail("step");
            return false;
        }
        void Reset() {
            sqlite3_reset(mStmt);
            sqlite3_clear_bindings(mStmt);
        }
        std::int64_t Int(int pColumn) { return sqlite3_column_int64(mStmt, pColumn); }
        std::string Text(int pColumn) {
            // The text is fetched before its size, because fetching may convert the value and the
            // size has to be that of the converted text. A NULL column gives "".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, pColumn));
            return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(mStmt, pColumn))) : std::string();
        }

    private:
        void Check(int pRc) {
            if (pRc != SQLITE_OK) mStore.Fail("bind");
        }
        EventStore& mStore;
        sqlite3_stmt* mStmt = nullptr;
    };

    void Exec(const char* pSql) {
        char* error = nullptr;
        if (sqlite3_exec(mDb, pSql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before it is freed; SQLite allocated it, so sqlite3_free has
            // to release it.
            const std::string why = error ? error : sqlite3_errmsg(mDb);
            sqlite3_free(error);
            throw ToolError(mPath + ": " + why);
        }
    }
    [[noreturn]] void Fail(const char* pWhat) { throw ToolError(fmt::format("{}: {} failed: {}", mPath, pWhat, sqlite3_errmsg(mDb))); }

    const std::string mPath;
    sqlite3* mDb = nullptr;
    std::mutex mLock;
};

// Ctrl-C and SIGTERM stop the server; handlers waiting to answer wake up.
class StopSignal {
public:
    StopSignal() {
        sigemptyset(&mSet);
        sigaddset(&mSet, SIGINT);
        sigaddset(&mSet, SIGTERM);
        // Blocked here, before the server starts its threads, so that only the waiter takes them.
        pthread_sigmask(SIG_BLOCK, &mSet, nullptr);
    }
    void Start(httplib::Server& pServer) {
        // A plain thread and not a signal handler does the work, so it may lock, notify and call
        // the server. It takes one signal and ends.
        mWaiter = std::thread([this, &pServer] {
            int signal = 0;
            sigwait(&mSet, &signal);
            {
                std::lock_guard lock(mLock);
                mStopping = true;
            }
            mWake.notify_all();
            pServer.stop();
        });
    }
    // The server stopped on its own: let the waiter go.
    void Finish() {
        if (!mWaiter.joinable()) return;
        bool stopping = false;
        {
            // mStopping tells the two ways here apart. After Ctrl-C the waiter is already on its
            // way out and needs just the join; otherwise it still sits in sigwait and gets a
            // SIGTERM of its own, without which the join would hang.
            std::lock_guard lock(mLock);
            stopping = mStopping;
        }
        if (!stopping) pthread_kill(mWaiter.native_handle(), SIGTERM);
        mWaiter.join();
    }
    // Waits pFor (forever when negative) or until a stop; true when stopping.
    bool Wait(std::chrono::milliseconds pFor) {
        // The flag is tested under the lock before sleeping, so a stop that came earlier ends the
        // wait at once and no wake-up is lost.
        std::unique_lock lock(mLock);
        if (pFor.count() < 0) mWake.wait(lock, [this] { return mStopping; });
        else mWake.wait_for(lock, pFor, [this] { return mStopping; });
        return mStopping;
    }

private:
    sigset_t mSet{};
    std::thread mWaiter;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStopping = false;
};

// The ordered JSON type keeps errorCode first, as in {"errorCode":2,"message":"not stored"}. An
// empty message is left out, which gives {"errorCode":0} for success.
std::string Answer(int pCode, const std::string& pMessage = "") {
    nlohmann::ordered_json answer;
    answer["errorCode"] = pCode;
    if (!pMessage.empty()) answer["message"] = pMessage;
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Runs one receiver until it is stopped, or prints the summary and returns. The handler uses stop,
// store and pArgs by reference; stop and store are declared before the server and so outlive it.
void Collect(const CollectArgs& pArgs) {
    if (pArgs.summary) {
        EventStore(pArgs.db, true).PrintSummary();
        return;
    }
    // Comes first because threads inherit the signal mask of the thread that starts them; a server
    // thread started earlier could take Ctrl-C itself.
    StopSignal stop;
    EventStore store(pArgs.db, false);
    httplib::Server server;
    // No SO_REUSEPORT: a port another receiver holds must fail, not be shared.
    server.set_socket_options([](socket_t pSocket) {
        // Lets a restarted receiver bind while old connections on the port are still closing.
        int yes = 1;
        ::setsockopt(pSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_payload_max_length(kMaxBatchBytes);
    // An idle kept-alive connection holds a stop back this long.
    server.set_keep_alive_timeout(1);
    server.Post(R"(/.*)", [&](const httplib::Request& pReq, httplib::Response& pRes) {
        Batch batch;
        // The problem text is logged without Printable, so ReadBatch must keep text from the body
        // out of it; it uses fixed words and an event index.
        if (std::string problem = ReadBatch(pReq.body, batch); !problem.empty()) {
            fmt::print("POST {}: refused, {} -> errorCode 1\n", Printable(pReq.path), problem);
            std::fflush(stdout);
            pRes.set_content(Answer(1, problem), "application/json");
            return;
        }
        EventStore::Stored stored;
        try {
            stored = store.Store(batch);
        } catch (const std::exception& e) {
            // The detailed reason goes to stderr; the client gets the general "not stored" and
            // status 500, and the transaction has been rolled back.
            fmt::print(stderr, "lorq-tool: error: {}\n", e.what());
            fmt::print("POST {} {}: not stored -> errorCode 2\n", Printable(pReq.path), Printable(batch.requestId));
            std::fflush(stdout);
            pRes.status = 500;
            pRes.set_content(Answer(2, "not stored"), "application/json");
            return;
        }
        fmt::print("POST {} {}: {} events, {} new{}{}\n", Printable(pReq.path), Printable(batch.requestId), batch.events.size(),
                   stored.added, stored.repeat ? " (a repeat)" : "", pArgs.noAnswer ? ", no answer" : " -> errorCode 0");
        std::fflush(stdout);
        // The batch is committed by now, so a client that gives up and sends it again shows up as
        // a repeat. The handler sits here until a stop; returning then lets the server finish.
        if (pArgs.noAnswer) {
            stop.Wait(std::chrono::milliseconds(-1));
            pRes.status = 503;
            return;
        }
        // Wait is true when a stop cut the delay short, and false when the time ran out and the
        // answer is due.
        if (pArgs.delayMs > 0 && stop.Wait(std::chrono::milliseconds(pArgs.delayMs))) {
            pRes.status = 503;
            return;
        }
        pRes.set_content(Answer(0), "application/json");
    });
    // Port 0 lets the system choose, and the chosen number comes back for the line printed below.
    // Both branches turn a failed bind into a value the next check catches.
    const int port = pArgs.port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, pArgs.port) ? pArgs.port : -1);
    if (port <= 0)
        throw ToolError(
            fmt::format("cannot listen on {}:{}: {}", kHost, pArgs.port, pArgs.port == 0 ? "no free port" : "the port is in use"));
    fmt::print("collecting statistics on http://{}:{}/ into {} (Ctrl-C stops)\n", kHost, port, pArgs.db);
    std::fflush(stdout);
    // Started after the bind has succeeded: the throw above would otherwise destroy a thread that
    // is still running, which ends the process.
    stop.Start(server);
    // Blocks until the server stops, by a signal or by itself; Finish then joins the waiter in
    // either case.
    server.listen_after_bind();
    stop.Finish();
}

} // namespace

void AddCollectCommand(CLI::App& pApp) {
    auto* cmd = pApp.add_subcommand("collect",
                                    "receive the statistics server channel on loopback and store each event once in SQLite; "
                                    "--summary prints what a database holds");
    // Shared with the callback because the options write into it during parsing, after this
    // function has returned.
    auto args = std::make_shared<CollectArgs>();
    cmd->add_option("--db", args->db, "SQLite database file (created when missing)")->required();
    cmd->add_option("--port", args->port, "port on 127.0.0.1 (0: any free one)")->check(CLI::Range(0, 65535))->capture_default_str();
    cmd->add_flag("--summary", args->summary, "print the stored events counted by name, then exit");
    cmd->add_option("--delay", args->delayMs, "fault simulation: wait this many milliseconds after storing a batch before answering")
        ->check(CLI::Range(0, 3600000));
    cmd->add_flag("--no-answer", args->noAnswer, "fault simulation: store each batch and never answer");
    cmd->callback([args] { Collect(*args); });
}

} // namespace LorqTool
