/*
 * Turns a recorded session into one byte string and back. Encode builds a body of length-prefixed
 * fields, then puts a 16-byte head before it and the body's SHA-1 after it; Decode checks magic,
 * version, size and digest in that order before it parses the body through Reader. Read and Write
 * add the disk. The body carries no field tags, so Encode and Decode must handle the same fields
 * in the same order and widths, and a change to one needs the same change in the other.
 */
#include "ReplayFile.h"

#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <span>

#include "engine/base/AtomicFile.h"
#include "engine/crypto/Digest.h"

namespace Fruit {

namespace {

// Put and Reader::Get copy numbers as raw memory, so a big-endian build would swap the bytes of
// each field; this stops such a build at compile time.
static_assert(std::endian::native == std::endian::little, "the replay format is written as the machine lays it out");

// Callers name T outright because it fixes the width in the file: Put<std::uint16_t> of 258
// appends the two bytes 02 01. T must be trivially copyable.
template <class T>
void Put(std::string& pOut, T pValue) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &pValue, sizeof(T));
    pOut.append(bytes, sizeof(T));
}

std::vector<std::uint8_t> Sha1Of(std::string_view pBytes) {
    return Eng::Digest::Sha1({reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size()});
}

// Reads the body front to back; every read is checked against what is left.
class Reader {
public:
    // Keeps only a view, so the bytes passed in must outlive the Reader.
    explicit Reader(std::string_view pBytes) : mBytes(pBytes) {}
    template <class T>
    bool Get(T& pOut) {
        if (left() < sizeof(T)) return false;
        std::memcpy(&pOut, mBytes.data() + mAt, sizeof(T));
        mAt += sizeof(T);
        return true;
    }
    // The size usually comes from the file itself, so it is checked before anything is copied. On
    // failure neither the position nor pOut changes.
    bool Take(std::size_t pSize, std::string& pOut) {
        if (left() < pSize) return false;
        pOut.assign(mBytes.substr(mAt, pSize));
        mAt += pSize;
        return true;
    }
    std::size_t left() const { return mBytes.size() - mAt; }
    std::size_t at() const { return mAt; }

private:
    std::string_view mBytes;
    // Moves only after left() has been checked, so it never passes the end and the subtraction in
    // left() cannot wrap.
    std::size_t mAt = 0;
};

// A failed read does not advance the Reader, so pAt is where the last good read ended. It counts
// from the body's start; add 16 for the offset in the file.
ReplayFile::ReadResult Corrupt(const std::string& pWhat, std::size_t pAt) {
    return {ReplayFile::Fault::Corrupt, fmt::format("it is damaged: {} (body byte {})", pWhat, pAt)};
}

} // namespace

bool ReplayFile::IsSafeRelativePath(const std::string& pPath) {
    // A backslash separates folders on Windows, and a NUL would cut the name short in C file
    // calls, so neither may appear anywhere.
    if (pPath.empty() || pPath.front() == '/' || pPath.find('\\') != std::string::npos || pPath.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The <= lets a trailing slash show up: for "a/" the second pass starts at 2, the size, finds
    // an empty part and refuses it. For "a/b" the start ends at 4, past the size of 3, and the
    // loop stops.
    while (start <= pPath.size()) {
        std::size_t end = pPath.find('/', start);
        if (end == std::string::npos) end = pPath.size();
        const std::string_view part(pPath.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ReplayFile::Encode() const {
    std::string body;
    Put<std::uint32_t>(body, static_cast<std::uint32_t>(headerJson.size()));
    body += headerJson;
    Put<std::uint32_t>(body, static_cast<std::uint32_t>(files.size()));
    for (const DataFile& file : files) {
        Put<std::uint16_t>(body, static_cast<std::uint16_t>(file.path.size()));
        body += file.path;
        Put<std::uint32_t>(body, static_cast<std::uint32_t>(file.bytes.size()));
        body += file.bytes;
    }
    Put<std::uint32_t>(body, static_cast<std::uint32_t>(tape.frames.size()));
    for (const Eng::InputTape::Frame& frame : tape.frames) {
        Put<double>(body, frame.step);
        // A frame holds at most what its count can say; a flood of events beyond it is dropped.
        const std::uint32_t count = std::min<std::uint32_t>(frame.eventCount, 0xFFFF);
        Put<std::uint16_t>(body, static_cast<std::uint16_t>(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            // Events of all frames lie in one flat list; a frame owns the run of eventCount
            // entries from firstEvent.
            const Eng::InputEvent& e = tape.events[frame.firstEvent + i];
            Put<std::uint8_t>(body, static_cast<std::uint8_t>(e.type));
            Put<float>(body, e.position.x);
            Put<float>(body, e.position.y);
            Put<std::int32_t>(body, e.code);
            // Cut by bytes, not characters. The cut size is the one written, so the reader still
            // finds the next event.
            const std::size_t textSize = std::min<std::size_t>(e.text.size(), 0xFFFF);
            Put<std::uint16_t>(body, static_cast<std::uint16_t>(textSize));
            body.append(e.text, 0, textSize);
        }
    }
    std::string out(kMagic, sizeof(kMagic));
    // The head is 4 bytes of magic, 4 of version and 8 of body size; Decode reads the last two at
    // offsets 4 and 8.
    Put<std::uint32_t>(out, kVersion);
    Put<std::uint64_t>(out, body.size());
    out += body;
    const auto digest = Sha1Of(body);
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return out;
}

// Parses into a local ReplayFile and moves it to pOut as the last step, so after a fault pOut is
// as the caller left it.
ReplayFile::ReadResult ReplayFile::Decode(const std::string& pBytes, ReplayFile& pOut) {
    if (pBytes.size() < sizeof(kMagic) || std::memcmp(pBytes.data(), kMagic, sizeof(kMagic)) != 0)
        return {Fault::NotAReplay, "it is not a replay (no \"LQRP\" at its start)"};
    if (pBytes.size() < kHeadSize)
        return {Fault::Truncated, fmt::format("it is truncated: {} bytes, shorter than the {}-byte head", pBytes.size(), kHeadSize)};
    std::uint32_t version = 0;
    std::uint64_t bodySize = 0;
    std::memcpy(&version, pBytes.data() + 4, 4);
    std::memcpy(&bodySize, pBytes.data() + 8, 8);
    // Checked before the sizes are judged, since a newer format may give the bytes after the
    // version another meaning.
    if (version > kVersion)
        return {Fault::Newer,
                fmt::format("it was made by a newer game (format {}; this one reads format {} and older)", version, kVersion)};
    if (version == 0) return {Fault::Corrupt, "it is damaged: format version 0"};
    const std::uint64_t available = pBytes.size() - kHeadSize;
    // Subtracting avoids a sum that could wrap for a huge bodySize. With 120 bytes after the head,
    // a body of 100 fits exactly; 101 leaves 19 for the digest and is truncated, 99 leaves 21 and
    // one byte too many.
    if (bodySize > available || available - bodySize < kDigestSize)
        return {Fault::Truncated,
                fmt::format("it is truncated: {} bytes where its head announces {}", pBytes.size(), kHeadSize + bodySize + kDigestSize)};
    if (available - bodySize > kDigestSize)
        return {Fault::Corrupt, fmt::format("it is damaged: {} bytes follow its end", available - bodySize - kDigestSize)};
    const std::string_view body(pBytes.data() + kHeadSize, bodySize);
    const auto digest = Sha1Of(body);
    if (std::memcmp(digest.data(), pBytes.data() + kHeadSize + bodySize, kDigestSize) != 0)
        return {Fault::Corrupt, "it is damaged: its contents do not match their SHA-1"};

    ReplayFile file;
    Reader in(body);
    std::uint32_t headerSize = 0;
    if (!in.Get(headerSize) || headerSize > kMaxHeaderSize || !in.Take(headerSize, file.headerJson))
        return Corrupt("the header does not fit", in.at());
    std::uint32_t fileCount = 0;
    // The limit comes before the reserve below, so a bad count cannot ask for a huge allocation.
    if (!in.Get(fileCount) || fileCount > kMaxFiles) return Corrupt("bad count of data files", in.at());
    std::uint64_t fileBytes = 0;
    file.files.reserve(fileCount);
    for (std::uint32_t i = 0; i < fileCount; ++i) {
        DataFile data;
        std::uint16_t pathSize = 0;
        std::uint32_t size = 0;
        if (!in.Get(pathSize) || !in.Take(pathSize, data.path)) return Corrupt("a data file's name does not fit", in.at());
        if (!IsSafeRelativePath(data.path))
            return Corrupt(fmt::format("the data file name \"{}\" leaves the data folder", data.path), in.at());
        // The 64-bit total grows before the bytes are taken, so the limit holds for the files
        // together, not for each one.
        if (!in.Get(size) || (fileBytes += size) > kMaxFileBytes || !in.Take(size, data.bytes))
            return Corrupt(fmt::format("the data file \"{}\" does not fit", data.path), in.at());
        file.files.push_back(std::move(data));
    }
    std::uint32_t frameCount = 0;
    // The smallest frame takes 10 bytes, an 8-byte step and a 2-byte count, so 1000 bytes left can
    // hold at most 100 frames.
    if (!in.Get(frameCount) || frameCount > kMaxFrames || frameCount > in.left() / 10) return Corrupt("bad count of frames", in.at());
    auto& tape = file.tape;
    tape.frames.reserve(frameCount);
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        Eng::InputTape::Frame frame;
        std::uint16_t count = 0;
        if (!in.Get(frame.step) || !in.Get(count)) return Corrupt(fmt::format("frame {} does not fit", f + 1), in.at());
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(frame.step >= 0 && frame.step <= 3600))
            return Corrupt(fmt::format("frame {} has a step of {} s", f + 1, frame.step), in.at());
        // Not stored in the file but rebuilt from the events read so far: frames of 2, 0 and 3
        // events start at 0, 2 and 2.
        frame.firstEvent = static_cast<std::uint32_t>(tape.events.size());
        frame.eventCount = count;
        for (std::uint16_t i = 0; i < count; ++i) {
            Eng::InputEvent e;
            std::uint8_t type = 0;
            std::uint16_t textSize = 0;
            if (!in.Get(type) || !in.Get(e.position.x) || !in.Get(e.position.y) || !in.Get(e.code) || !in.Get(textSize) ||
                !in.Take(textSize, e.text))
                return Corrupt(fmt::format("an event of frame {} does not fit", f + 1), in.at());
            // Checked before the cast below, so an event holds only a type below Count.
            if (type >= static_cast<std::uint8_t>(Eng::InputEvent::Type::Count))
                return Corrupt(fmt::format("frame {} has an event of unknown type {}", f + 1, type), in.at());
            e.type = static_cast<Eng::InputEvent::Type>(type);
            tape.events.push_back(std::move(e));
        }
        tape.frames.push_back(frame);
    }
    // A matching digest only shows that the body is as written; bytes left over mean its counts
    // and its length disagree.
    if (in.left() != 0) return Corrupt(fmt::format("{} bytes after the last frame", in.left()), in.at());
    pOut = std::move(file);
    return {};
}

ReplayFile::ReadResult ReplayFile::Read(const std::string& pPath, ReplayFile& pOut) {
    std::string bytes, error;
    if (!Eng::AtomicFile::ReadAll(pPath, bytes, error)) return {Fault::Unreadable, error};
    return Decode(bytes, pOut);
}

bool ReplayFile::Write(const std::string& pPath, std::string& pError) const { return Eng::AtomicFile::Write(pPath, Encode(), pError); }

} // namespace Fruit
