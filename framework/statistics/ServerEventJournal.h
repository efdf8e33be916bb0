#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/statistics/EventerArgs.h"
#include "framework/statistics/ServerEventData.h"

namespace Lorq::Module::Statistic {

// The server channel's events on disk, from the moment each is reported until the server has
// taken the batch that carried it. The file is a journal of one record a line, only appended to:
//   "H <batch JSON, no events>"  the header of the open batch, with its "droppedEvents" count
//   "E <event JSON>"             an event joins the open batch
//   "S <seal JSON>"              the oldest open events become the batch out for upload:
//                                {"requestId":..,"count":N,"appsflyerId":..,"natural":..}
//   "A <requestId>"              the server took that batch
//   "D <n>"                      the oldest n open events were dropped to stay under the cap
// A sealed batch keeps its request id and its bytes until it is taken, across restarts, so a
// server can tell a repeat from a new batch; new events go into the open batch meanwhile.
// Nothing is rewritten per event: the file is rewritten whole (through AtomicFile) only when
// dead records outnumber the live ones, after a failed write and at start-up after a defect, and
// emptied when nothing is left to send. An older whole-batch file (the batch JSON) is read as the
// open batch. One append is one write() to the file, which outlives the process; there is no
// fsync per event. Main thread only.
class ServerEventJournal {
public:
    // Most events kept, sealed and open; past it the oldest open events are dropped and counted.
    static constexpr int kMaxStoredEvents = 1000;
    // Extra parameter of a batch: the events dropped since the batch before it.
    static constexpr const char* kDroppedName = "droppedEvents";

    // What a stored text holds.
    struct Contents {
        ServerEventData open;                  // header and open events
        std::optional<ServerEventData> sealed; // the batch out for upload, with its request id
        std::int64_t dropped = 0;              // dropped since the last seal
        int records = 0;                       // lines read
        int damaged = 0;                       // lines that could not be used
        bool legacy = false;                   // an older whole-batch file
        std::string error;                     // set when nothing could be read
    };
    // pFresh is the header when the text has none (empty, or ten characters or fewer).
    static Contents Parse(std::string_view pText, const ServerEventData& pFresh);

    explicit ServerEventJournal(std::string pPath);
    ~ServerEventJournal();
    ServerEventJournal(const ServerEventJournal&) = delete;
    ServerEventJournal& operator=(const ServerEventJournal&) = delete;

    const std::string& path() const { return mPath; }

    // Reads what is stored. A damaged file is moved aside, with one error line, and what could
    // be read of it is kept; a file that cannot be read at all is left alone and not written.
    void Open(const ServerEventData& pFresh);
    void Close();

    ServerEventData& openBatch() { return mOpen; }
    const ServerEventData& openBatch() const { return mOpen; }
    const std::optional<ServerEventData>& sealed() const { return mSealed; }
    // The upload of the sealed batch, the same bytes every time.
    const std::string& sealedText() const { return mSealedText; }
    std::int64_t dropped() const { return mDropped; }
    int heldCount() const;
    // The file could not be written lately; what it misses is kept in memory and written with the
    // next change that succeeds.
    bool failing() const { return mFailing; }

    // The event joins the open batch; it is in the file when this returns (unless writing fails).
    void Add(const EventerArgs& pArgs);
    // The oldest open events, at most pMaxEvents, become the batch out for upload under a new
    // request id, with the count of events dropped since the last one. Needs no sealed batch.
    void Seal(int pMaxEvents);
    // The server took the sealed batch.
    void Acknowledge();

private:
    void Append(const std::string& pLine);
    void Rewrite();
    std::string FullText() const;
    int LiveRecords() const;
    void DropOverCap();
    bool OpenFile();
    void Failed(const std::string& pReason);

    const std::string mPath;
    ServerEventData mOpen;
    std::optional<ServerEventData> mSealed;
    std::string mSealedText;
    std::int64_t mDropped = 0;

    int mFd = -1;
    std::uint64_t mSize = 0; // bytes in the file
    int mRecords = 0;        // lines in the file
    bool mFailing = false;   // a write failed: the file misses something until the next rewrite
    bool mBlocked = false;   // the stored file could not be read: never overwritten
};

} // namespace Lorq::Module::Statistic
