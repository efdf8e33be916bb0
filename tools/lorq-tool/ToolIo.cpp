#include <cstdio>
#include <unistd.h>

#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

std::string ReadStdin() {
    std::string data;
    char buf[65536];
    for (;;) {
        std::size_t n = std::fread(buf, 1, sizeof(buf), stdin);
        data.append(buf, n);
        if (n < sizeof(buf)) {
            if (std::ferror(stdin)) throw ToolError("cannot read standard input");
            break;
        }
    }
    return data;
}

void WriteStdout(const std::string& pData) {
    if (std::fwrite(pData.data(), 1, pData.size(), stdout) != pData.size() || std::fflush(stdout) != 0)
        throw ToolError("cannot write standard output");
}

std::string TrimLineEnd(std::string pText) {
    while (!pText.empty() && (pText.back() == '\n' || pText.back() == '\r')) pText.pop_back();
    return pText;
}

} // namespace LorqTool
