/*
 * Passes the save text through an XOR with the configured save key on its way to the file and
 * back. FileSaver does the rest, so a file reads back only under the key that wrote it.
 */
#include "framework/persistence/EncryptedJsonSaver.h"

#include <cstdint>
#include <vector>

#include "framework/persistence/MixKeys.h"
#include "framework/persistence/MixTool.h"

namespace Lorq {

namespace {
// XOR with the key stream; its own inverse.
std::string Mix(const std::string& pBytes) {
    std::vector<std::uint8_t> data(pBytes.begin(), pBytes.end());
    MixTool::StreamMixByteData(data, MixKeys::Current().saveFileKey);
    return std::string(data.begin(), data.end());
}
} // namespace

std::string EncryptedJsonSaver::LoadImmediately() { return Mix(FileSaver::LoadImmediately()); }

std::string EncryptedJsonSaver::MakeSaveBytes() { return Mix(FileSaver::MakeSaveBytes()); }

} // namespace Lorq
