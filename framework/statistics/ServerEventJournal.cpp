/*
 * Keeps reported events in memory and mirrors changes to a text file of one-line records, so that
 * a restart can replay the file into the same state. Reading goes from Open through Parse, which
 * feeds the lines one at a time to ApplyRecord. Writing goes the other way: Add, Seal and
 * Acknowledge change mOpen, mSealed and mDropped first and then pass a line to Append, or empty
 * the file when nothing is left. Because memory is already up to date by then, a whole Rewrite
 * from FullText can stand in for an append, which is how failed writes are made good.
 */
#include "framework/statistics/ServerEventJournal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/json/JsonError.h"
#include "framework/base/TLogger.h"

namespace Lorq::Module::Statistic {

namespace {

// The batch's header members, without its events.
ServerEventData HeaderOf(const ServerEventData& pBatch) {
    ServerEventData header;
    header.appId = pBatch.appId;
    header.appsflyerId = pBatch.appsflyerId;
    header.adId = pBatch.adId;
    header.userId = pBatch.userId;
    header.abGroup = pBatch.abGroup;
    header.deviceModel = pBatch.deviceModel;
    header.requestId = pBatch.requestId;
    header.os = pBatch.os;
    header.osVersion = pBatch.osVersion;
    header.deviceTimezone = pBatch.deviceTimezone;
    header.deviceLanguage = pBatch.deviceLanguage;
    header.clientVersion = pBatch.clientVersion;
    header.network = pBatch.network;
    header.natural = pBatch.natural;
    header.extraParameters = pBatch.extraParameters;
    return header;
}

// Swaps in the header and keeps the events already gathered. They are moved out first because the
// assignment from HeaderOf, which carries no events, would wipe them.
void TakeHeader(ServerEventData& pBatch, const ServerEventData& pHeader) {
    std::vector<ServerEvent> events = std::move(pBatch.events);
    pBatch = HeaderOf(pHeader);
    pBatch.events = std::move(events);
}

// Takes the dropped-events count out of a stored header's extra parameters.
bool TakeDroppedCount(ServerEventData& pHeader, std::int64_t& pCount) {
    auto& extras = pHeader.extraParameters;
    auto it = std::find_if(extras.begin(), extras.end(),
                           [](const ExtraParameters& e) { return e.name == ServerEventJournal::kDroppedName; });
    // A header without the parameter is valid and means nothing was dropped; pCount keeps the
    // caller's value.
    if (it == extras.end()) return true;
    std::int64_t n = 0;
    const std::string& v = it->value;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    extras.erase(it);
    if (ec != std::errc() || end != v.data() + v.size() || n < 0) return false;
    pCount += n;
    return true;
}

// The dropped count travels inside the header as an extra parameter, and only when it is above
// zero. With pDropped 3 the header gains droppedEvents with the text "3".
std::string HeaderLine(const ServerEventData& pBatch, std::int64_t pDropped) {
    ServerEventData header = HeaderOf(pBatch);
    if (pDropped > 0) header.extraParameters.emplace_back(ServerEventJournal::kDroppedName, std::to_string(pDropped));
    return "H " + header.ToString() + "\n";
}

// Accepts only a whole positive number: "12" gives 12, while "12x", "0", "-4" and an empty text
// are refused. pOut may have changed even on refusal, so use it only after true.
bool ParseCount(std::string_view pText, std::int64_t& pOut) {
    auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    return ec == std::errc() && end == pText.data() + pText.size() && pOut > 0;
}

// One journal line into the contents; false when it cannot be used.
bool ApplyRecord(std::string_view pLine, ServerEventJournal::Contents& pOut) {
    // The shortest usable line is a tag, a space and one character of payload, so an "A" record
    // with an empty id is refused too.
    if (pLine.size() < 3 || pLine[1] != ' ') return false;
    const std::string_view payload = pLine.substr(2);
    ServerEventData& open = pOut.open;
    try {
        switch (pLine[0]) {
            case 'H': {
                ServerEventData header = ServerEventData::Parse(payload);
                std::int64_t dropped = 0;
                if (!header.events.empty() || !TakeDroppedCount(header, dropped)) return false;
                // Reached only after all checks on the header, so a refused H line leaves the open
                // batch as it was.
                TakeHeader(open, header);
                // The header holds the whole current count, so it replaces the running one, unlike
                // a D record, which adds to it.
                pOut.dropped = dropped;
                return true;
            }
            case 'E': open.events.push_back(ServerEvent::Parse(payload)); return true;
            case 'S': {
                // With exceptions turned off, bad JSON gives a discarded value, which is no object
                // and fails the next check.
                const auto doc = nlohmann::json::parse(payload, nullptr, false);
                // A second seal while a batch is still out is refused, matching Seal, which does
                // nothing in that state.
                if (pOut.sealed || !doc.is_object()) return false;
                const auto id = doc.find("requestId"), count = doc.find("count"), appsflyer = doc.find("appsflyerId"),
                           natural = doc.find("natural");
                if (id == doc.end() || !id->is_string() || id->get<std::string>().empty() || count == doc.end() ||
                    !count->is_number_integer() || appsflyer == doc.end() || !appsflyer->is_string() || natural == doc.end() ||
                    !natural->is_boolean())
                    return false;
                const std::int64_t n = count->get<std::int64_t>();
                // The seal must cover events already read. With 5 open events, a count of 3 seals
                // the first three and leaves two open; a count of 6 is refused.
                if (n < 1 || n > static_cast<std::int64_t>(open.events.size())) return false;
                ServerEventData sealed = HeaderOf(open);
                sealed.requestId = id->get<std::string>();
                sealed.appsflyerId = appsflyer->get<std::string>();
                sealed.natural = natural->get<bool>();
                // The dropped total moves into the sealed batch and restarts at zero, as in Seal,
                // so a loss is reported with one batch only.
                if (pOut.dropped > 0) sealed.extraParameters.emplace_back(ServerEventJournal::kDroppedName, std::to_string(pOut.dropped));
                sealed.events.assign(std::make_move_iterator(open.events.begin()), std::make_move_iterator(open.events.begin() + n));
                open.events.erase(open.events.begin(), open.events.begin() + n);
                pOut.sealed = std::move(sealed);
                pOut.dropped = 0;
                return true;
            }
            case 'A':
                // An answer to another batch is only a dead record.
                if (pOut.sealed && pOut.sealed->requestId == payload) pOut.sealed.reset();
                return true;
            case 'D': {
                std::int64_t n = 0;
                if (!ParseCount(payload, n)) return false;
                // Clamped to the events held, while the full n still goes into the dropped total:
                // "D 5" with 3 open events removes 3 and adds 5.
                const auto popped = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(n, static_cast<std::int64_t>(open.events.size())));
                open.events.erase(open.events.begin(), open.events.begin() + popped);
                pOut.dropped += n;
                return true;
            }
            default: return false;
        }
    } catch (const Eng::JsonError&) {
        // The H and E payloads are parsed before pOut is touched, so a record that throws changes
        // nothing.
        return false;
    }
}

// Loops because write may take only part of the data, and repeats a call that a signal
// interrupted. On false, some leading bytes may already be in the file; Append cuts them off.
bool WriteAll(int pFd, const std::string& pData) {
    std::size_t done = 0;
    while (done < pData.size()) {
        const ssize_t n = ::write(pFd, pData.data() + done, pData.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

ServerEventJournal::Contents ServerEventJournal::Parse(std::string_view pText, const ServerEventData& pFresh) {
    Contents c;
    c.open = HeaderOf(pFresh);
    // So short a text counts as empty, not as damaged: no records and no error. Open then writes
    // the file anew instead of moving it aside.
    if (pText.size() <= 10) return c;
    const auto first = pText.find_first_not_of(" \t\r\n");
    // Journal lines start with a letter, so a brace as the first visible character tells the two
    // formats apart.
    if (first != std::string_view::npos && pText[first] == '{') {
        // The whole-batch file of earlier versions: its events are the open batch.
        try {
            c.open = ServerEventData::Parse(pText);
            c.open.requestId.clear();
            // Makes Open rewrite the file as a journal. Lines appended behind a JSON object would
            // make the whole text unreadable at the next start.
            c.legacy = true;
            c.records = 1;
        } catch (const Eng::JsonError& e) {
            c.error = e.what();
        }
        return c;
    }
    for (std::size_t pos = 0; pos < pText.size();) {
        const std::size_t end = pText.find('\n', pos);
        ++c.records;
        // A last line without its end was cut short.
        if (end == std::string_view::npos) {
            // The line counts in both totals and is not applied, even if its JSON happens to be
            // complete.
            ++c.damaged;
            break;
        }
        if (!ApplyRecord(pText.substr(pos, end - pos), c)) ++c.damaged;
        pos = end + 1;
    }
    // Not one line could be used, so the text as a whole is rejected. With 3 records and 2
    // damaged, the one good line is enough to keep what was read.
    if (c.damaged == c.records) {
        c.error = "not an event journal";
        c.open = HeaderOf(pFresh);
        c.sealed.reset();
        c.dropped = 0;
    }
    return c;
}

ServerEventJournal::ServerEventJournal(std::string pPath) : mPath(std::move(pPath)) {}

ServerEventJournal::~ServerEventJournal() { Close(); }

// May be called with no file open. Setting mFd to -1 lets the next OpenFile open the path again;
// nothing is written out here.
void ServerEventJournal::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}

int ServerEventJournal::heldCount() const { return static_cast<int>(mOpen.events.size() + (mSealed ? mSealed->events.size() : 0)); }

// Resets all state, then takes one of four ways: no file, a file that cannot be read, a text
// without usable content, or contents that are adopted and, where needed, rewritten.
void ServerEventJournal::Open(const ServerEventData& pFresh) {
    Close();
    mOpen = HeaderOf(pFresh);
    mSealed.reset();
    mSealedText.clear();
    mDropped = 0;
    mSize = 0;
    mRecords = 0;
    mFailing = mBlocked = false;
    std::error_code ec;
    // A missing file is no error, as OpenFile creates it for the first event. A path that cannot
    // be checked counts as missing too, since exists returns false then.
    if (!std::filesystem::exists(mPath, ec)) return;
    std::string text, error;
    if (!Eng::AtomicFile::ReadAll(mPath, text, error)) {
        mBlocked = true;
        TLogger::Error("ServerReporter: " + error + "; the file is left as it is and this run's events are kept in memory only");
        return;
    }
    mSize = text.size();
    Contents c = Parse(text, pFresh);
    if (!c.error.empty()) {
        // Kept for a look; the next event starts a fresh file.
        std::string moveError;
        const std::string aside = Eng::AtomicFile::MoveAside(mPath, moveError);
        TLogger::Error("ServerReporter: the batch file " + mPath + " is unreadable (" + c.error + "), moved aside to " +
                       (aside.empty() ? "nowhere: " + moveError : aside) + "; a new batch starts");
        // If the file could not be moved, it must not be appended to, so this run stays in memory.
        // The fresh state set above remains in either case.
        mBlocked = aside.empty();
        mSize = 0;
        return;
    }
    mOpen = std::move(c.open);
    mSealed = std::move(c.sealed);
    mDropped = c.dropped;
    // Rebuilt from the stored batch, so this relies on ToString giving the same text that
    // GetSendStr gave in Seal.
    if (mSealed) mSealedText = mSealed->ToString();
    mRecords = c.records;
    // A file written under a larger cap is held to this one.
    const int over = std::min(heldCount() - kMaxStoredEvents, static_cast<int>(mOpen.events.size()));
    if (over > 0) {
        mOpen.events.erase(mOpen.events.begin(), mOpen.events.begin() + over);
        mDropped += over;
    }
    if (c.damaged > 0) {
        std::string moveError;
        const std::string aside = Eng::AtomicFile::MoveAside(mPath, moveError);
        if (aside.empty()) {
            mBlocked = true;
            TLogger::Error("ServerReporter: the batch file " + mPath + " has " + std::to_string(c.damaged) + " damaged of " +
                           std::to_string(c.records) + " records and " + moveError +
                           "; it is left as it is and this run's events are kept in memory only");
            return;
        }
        TLogger::Error("ServerReporter: the batch file " + mPath + " has " + std::to_string(c.damaged) + " damaged of " +
                       std::to_string(c.records) + " records; the " + std::to_string(heldCount()) +
                       " events that read are kept, the file as it was is kept as " + aside);
        Rewrite();
    } else if (text.size() <= 10 || c.legacy || over > 0 || mRecords > LiveRecords()) {
        // More records than live ones means dead lines, such as an answered batch and its A
        // record. Start-up removes them at once, while Append waits for a larger surplus.
        Rewrite();
    }
}

void ServerEventJournal::Add(const EventerArgs& pArgs) {
    mOpen.AddEvent(pArgs);
    // Written before the cap is applied, so a D record that follows refers to events the file
    // already holds. With 1000 held, this event makes 1001 and the oldest open one then goes.
    Append("E " + mOpen.events.back().ToString() + "\n");
    DropOverCap();
}

// Sealed events are left alone, since their bytes may already have gone to the server; the open
// batch gives way, oldest first.
void ServerEventJournal::DropOverCap() {
    const int over = std::min(heldCount() - kMaxStoredEvents, static_cast<int>(mOpen.events.size()));
    if (over <= 0) return;
    mOpen.events.erase(mOpen.events.begin(), mOpen.events.begin() + over);
    mDropped += over;
    // Replaying this record removes the same events and adds the same count in ApplyRecord.
    Append("D " + std::to_string(over) + "\n");
}

void ServerEventJournal::Seal(int pMaxEvents) {
    if (mSealed || mOpen.events.empty() || pMaxEvents < 1) return;
    // With 250 open events and a limit of 100, the oldest 100 go out and 150 stay; with 20 open,
    // all go.
    const auto n = static_cast<std::ptrdiff_t>(std::min<std::size_t>(mOpen.events.size(), static_cast<std::size_t>(pMaxEvents)));
    ServerEventData sealed = HeaderOf(mOpen);
    if (mDropped > 0) sealed.extraParameters.emplace_back(kDroppedName, std::to_string(mDropped));
    sealed.events.assign(std::make_move_iterator(mOpen.events.begin()), std::make_move_iterator(mOpen.events.begin() + n));
    // Removes the moved-from events left at the front.
    mOpen.events.erase(mOpen.events.begin(), mOpen.events.begin() + n);
    // Runs before the seal record is built, so the members read from sealed below are those the
    // batch has once its upload text is made.
    mSealedText = sealed.GetSendStr();
    nlohmann::ordered_json seal;
    seal["requestId"] = sealed.requestId;
    seal["count"] = n;
    // The open batch's header can change in memory after its H line was written, so these two
    // values are stored with the seal and ApplyRecord puts them over the header's.
    seal["appsflyerId"] = sealed.appsflyerId;
    seal["natural"] = sealed.natural;
    // The members are set before Append, which may write the whole state instead of this one
    // record.
    mSealed = std::move(sealed);
    mDropped = 0;
    // The replace handler substitutes invalid UTF-8, where the default handler would throw.
    Append("S " + seal.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

void ServerEventJournal::Acknowledge() {
    if (!mSealed) return;
    // Copied out because the reset destroys the batch that owns it.
    const std::string id = mSealed->requestId;
    mSealed.reset();
    mSealedText.clear();
    // Nothing left to send: the file is emptied, and the next event starts it with a new header.
    if (heldCount() == 0 && mDropped == 0 && !mFailing && !mBlocked && OpenFile() && ::ftruncate(mFd, 0) == 0) {
        mSize = 0;
        mRecords = 0;
        return;
    }
    // Used when open events or a dropped count remain, or when the file could not be emptied. On
    // replay it clears the sealed batch with this id.
    Append("A " + id + "\n");
}

// Counts the lines FullText would write. With 3 sealed and 2 open events: header and 2 events for
// the open batch, header, seal and 3 events for the sealed one, 8 in all.
int ServerEventJournal::LiveRecords() const {
    if (heldCount() == 0 && mDropped == 0) return 0;
    const int open = 1 + static_cast<int>(mOpen.events.size());
    return mSealed ? open + 2 + static_cast<int>(mSealed->events.size()) : open;
}

std::string ServerEventJournal::FullText() const {
    if (LiveRecords() == 0) return "";
    std::string text;
    // The sealed batch comes first because an S record takes the oldest events read so far; the H
    // line after it then sets up the open batch.
    if (mSealed) {
        // The sealed batch's header carries its own dropped count; the seal record takes it back.
        text += "H " + HeaderOf(*mSealed).ToString() + "\n";
        for (const ServerEvent& e : mSealed->events) text += "E " + e.ToString() + "\n";
        nlohmann::ordered_json seal;
        seal["requestId"] = mSealed->requestId;
        seal["count"] = mSealed->events.size();
        seal["appsflyerId"] = mSealed->appsflyerId;
        seal["natural"] = mSealed->natural;
        text += "S " + seal.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    }
    // Has to follow the seal, which sets the dropped count to zero on replay; this header then
    // brings it back to mDropped.
    text += HeaderLine(mOpen, mDropped);
    for (const ServerEvent& e : mOpen.events) text += "E " + e.ToString() + "\n";
    return text;
}

bool ServerEventJournal::OpenFile() {
    if (mFd >= 0) return true;
    const std::filesystem::path file(mPath);
    std::error_code ec;
    // The result is not checked here; a folder that could not be made shows up as a failed open.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // O_APPEND puts each write at the current end of the file, also after ftruncate has shortened
    // it.
    mFd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (mFd < 0) return false;
    struct stat st {};
    // The real size decides whether a header is needed and where a failed append is cut back to.
    if (::fstat(mFd, &st) == 0) mSize = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void ServerEventJournal::Append(const std::string& pLine) {
    if (mBlocked) return;
    if (mFailing) {
        // The rewrite already contains the change that pLine describes, since callers alter memory
        // first.
        Rewrite();
        return;
    }
    if (!OpenFile()) {
        Failed("cannot open " + mPath + ": " + std::strerror(errno));
        return;
    }
    // A file emptied (or new) starts with the open batch's header.
    const bool needsHeader = mSize == 0;
    const std::string text = needsHeader ? HeaderLine(mOpen, mDropped) + pLine : pLine;
    if (needsHeader && pLine[0] != 'E') {
        // Only an event starts a file; anything else is rewritten whole to stay consistent.
        Rewrite();
        return;
    }
    if (!WriteAll(mFd, text)) {
        // Saved at once, because the calls below can change errno.
        const std::string reason = std::strerror(errno);
        // Whatever part of the line reached the file goes again.
        if (::ftruncate(mFd, static_cast<off_t>(mSize)) != 0) Close();
        Failed("cannot write " + mPath + ": " + reason);
        return;
    }
    mSize += text.size();
    // The header written in front is a record of its own.
    mRecords += needsHeader ? 2 : 1;
    // With 20 live records the limit is 104, so the 105th record brings a rewrite. The 64 keeps a
    // small file from being rewritten every few events.
    if (mRecords > 2 * LiveRecords() + 64) Rewrite();
}

void ServerEventJournal::Rewrite() {
    if (mBlocked) return;
    const std::string text = FullText();
    std::string error;
    if (!Eng::AtomicFile::Write(mPath, text, error)) {
        Failed(error);
        return;
    }
    // The path now names the new file.
    Close();
    mSize = text.size();
    // Every record ends in a newline, so counting them gives the number of records.
    mRecords = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (mFailing)
        TLogger::Debug("ServerReporter: the batch file " + mPath + " is written again; " + std::to_string(heldCount()) +
                       " events are stored");
    mFailing = false;
}

// The flag does two things: it silences repeated errors, and it sends each following Append to
// Rewrite until one succeeds.
void ServerEventJournal::Failed(const std::string& pReason) {
    if (!mFailing)
        TLogger::Error("ServerReporter: " + pReason + "; the events are kept in memory and written when the file can be written again " +
                       "(further failures are not logged)");
    mFailing = true;
}

} // namespace Lorq::Module::Statistic
