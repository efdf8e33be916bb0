#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InputTape.h"

namespace Fruit {

// A recorded session of the game, enough to play it again: what it ran on, what the data folder
// held at its start, and every frame's clock step and input. Little-endian:
//
//   "LQRP"  u32 version  u64 bodySize
//   body:   u32 headerSize  header (UTF-8 JSON object, below)
//           u32 fileCount   fileCount × ( u16 pathSize  path  u32 size  bytes )
//           u32 frameCount  frameCount × ( f64 step  u16 eventCount
//                                          eventCount × ( u8 type  f32 x  f32 y  i32 code  u16 textSize  text ) )
//   sha1[20] of the body
//
// The header: {"game", "contentDigest", "seed", "window", "autoplayRounds", "startUtcMillis",
// "timeZoneOffset", "locale" {LC_ALL, LC_MESSAGES, LANG}, "keysDigest", "settings" {"source":
// "built-in" | "file" | "unreadable", "text"}, "result" {"frames", "score", "best", "bombs", "fruits",
// "field"}}. The files are the data folder's, by relative path ('/' between folders, no "." or
// ".." parts). Every size is checked against the file and its limit before use; the version is
// read before anything else, so a newer file is refused as newer, not as damaged.
struct ReplayFile {
    static constexpr char kMagic[4] = {'L', 'Q', 'R', 'P'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeadSize = 16;
    static constexpr std::size_t kDigestSize = 20;
    static constexpr std::uint32_t kMaxHeaderSize = 16u << 20;
    static constexpr std::uint32_t kMaxFiles = 10000;
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;     // all snapshot files together
    static constexpr std::uint32_t kMaxFrames = 60u * 60 * 60 * 24; // a day of play

    struct DataFile {
        std::string path; // relative to the data folder
        std::string bytes;
    };

    std::string headerJson; // the header's text, as written
    std::vector<DataFile> files;
    Eng::InputTape tape;

    // Why a file cannot be read, for the one line that refuses it.
    enum class Fault { None, Unreadable, NotAReplay, Newer, Truncated, Corrupt };
    struct ReadResult {
        Fault fault = Fault::None;
        std::string message;
    };

    std::string Encode() const;
    [[nodiscard]] static ReadResult Decode(const std::string& pBytes, ReplayFile& pOut);
    [[nodiscard]] static ReadResult Read(const std::string& pPath, ReplayFile& pOut);
    [[nodiscard]] bool Write(const std::string& pPath, std::string& pError) const;

    // A data-folder path a replay may restore: relative, '/'-separated, no empty, "." or ".." parts.
    static bool IsSafeRelativePath(const std::string& pPath);
};

} // namespace Fruit
