/*
 * Gives the commands binary standard input and output and loads the key file at most once, with
 * sKeysLoaded remembering that the question is settled. Failures leave as ToolError.
 */
#include <cstdio>
#include <unistd.h>

#include "framework/persistence/MixKeys.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {
bool sKeysLoaded = false;
}

void LoadNamedKeysFile(const std::string& pFile, const char* pNamedBy) {
    if (!Lorq::MixKeys::Load(pFile, true))
        throw ToolError(std::string("the keys file ") + pFile + " named by " + pNamedBy + " cannot be used (see above); nothing was done");
    sKeysLoaded = true;
}

void EnsureKeysLoaded() {
    if (!sKeysLoaded && Lorq::MixKeys::NamedByEnvironment()) LoadNamedKeysFile(Lorq::MixKeys::DefaultFile().string(), "$LORQ_KEYS_FILE");
    // Set even when the environment names no file, so later calls do not ask again.
    sKeysLoaded = true;
}

std::string ReadStdin() {
    std::string data;
    char buf[65536];
    for (;;) {
        std::size_t n = std::fread(buf, 1, sizeof(buf), stdin);
        data.append(buf, n);
        // A short read means end or error, and only ferror tells them apart.
        if (n < sizeof(buf)) {
            if (std::ferror(stdin)) throw ToolError("cannot read standard input");
            break;
        }
    }
    return data;
}

void WriteStdout(const std::string& pData) {
    // Buffered bytes may fail only when flushed, so the flush is checked too.
    if (std::fwrite(pData.data(), 1, pData.size(), stdout) != pData.size() || std::fflush(stdout) != 0)
        throw ToolError("cannot write standard output");
}

std::string TrimLineEnd(std::string pText) {
    while (!pText.empty() && (pText.back() == '\n' || pText.back() == '\r')) pText.pop_back();
    return pText;
}

} // namespace LorqTool
