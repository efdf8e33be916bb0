/*
 * Serves the files of one folder over HTTP until the process is stopped. The command's options are
 * parsed into a shared ServeArgs; its callback resolves the folder, registers the request handler,
 * logger and socket options, and only then binds and listens. Each request is checked by name and
 * by resolved path before the file is read, and each refusal gets the same 404.
 */
#include <httplib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>

#include "tools/lorq-tool/ToolCommands.h"

namespace fs = std::filesystem;

namespace LorqTool {

namespace {

struct ServeArgs {
    std::string dir;
    std::string host = "127.0.0.1";
    int port = 8080;
};

// Only plain file names directly inside the folder: no separators, no dot files, no "..".
bool IsServableName(const std::string& pName) {
    // A leading dot covers hidden files as well as "." and "..".
    if (pName.empty() || pName.front() == '.') return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, so below
    // 0x20, and the name would be refused.
    for (char c : pName)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Browsers run scripts and wasm only with their own content types; the rest goes as bytes.
const char* ContentType(const fs::path& pFile) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".mjs", "text/javascript"}, {".wasm", "application/wasm"},
        {".json", "application/json"},         {".css", "text/css"},       {".png", "image/png"},       {".jpg", "image/jpeg"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // Only the last suffix counts and case matters: "a.min.js" is a script, "A.JS" goes out as
    // bytes.
    const std::string ext = pFile.extension().string();
    for (const auto& [suffix, type] : kTypes)
        if (ext == suffix) return type;
    return "application/octet-stream";
}

void Serve(const ServeArgs& pArgs) {
    std::error_code ec;
    // The root is resolved once, links included, so that the handler can compare it directly with
    // a resolved file's parent.
    const fs::path root = fs::canonical(pArgs.dir, ec);
    if (ec || !fs::is_directory(root)) throw ToolError("not a folder: " + pArgs.dir);

    httplib::Server server;
    server.Get(R"(/(.*))", [root](const httplib::Request& pReq, httplib::Response& pRes) {
        // The folder's page, when it has one, is its address.
        const std::string name = pReq.matches[1].str().empty() ? std::string("index.html") : pReq.matches[1].str();
        // With an error code a missing file ends in the 404 below instead of an exception.
        std::error_code e;
        const fs::path file = fs::canonical(root / name, e);
        // Symbolic links that lead out of the folder are refused like "..".
        if (!IsServableName(name) || e || file.parent_path() != root || !fs::is_regular_file(file)) {
            pRes.status = 404;
            pRes.set_content("not found\n", "text/plain");
            return;
        }
        // Read anew for each request, so a replaced file is served without a restart.
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        pRes.set_content(std::move(bytes), ContentType(file));
    });
    server.set_logger([](const httplib::Request& pReq, const httplib::Response& pRes) {
        fmt::print("{} {} {} -> {} ({} bytes)\n", pReq.remote_addr, pReq.method, pReq.path, pRes.status, pRes.body.size());
        std::fflush(stdout);
    });
    // Address reuse only: with SO_REUSEPORT (the library's default) a second server on a taken
    // port would bind too and take half of the requests.
    server.set_socket_options([](socket_t pSock) {
        int yes = 1;
        ::setsockopt(pSock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // The bind calls report only success or failure; clearing errno first keeps an older error out
    // of the message.
    errno = 0;
    // Port 0 yields the number the system chose; failure ends as a value of 0 or less either way.
    const int port = pArgs.port == 0 ? server.bind_to_any_port(pArgs.host)
                                     : (server.bind_to_port(pArgs.host, pArgs.port) ? pArgs.port : -1);
    if (port <= 0) {
        const int err = errno;
        if (err == EADDRINUSE)
            throw ToolError(fmt::format("cannot listen on {}:{}: the port is already in use (another server?)", pArgs.host, pArgs.port));
        throw ToolError(fmt::format("cannot listen on {}:{}{}", pArgs.host, pArgs.port, err ? std::string(": ") + std::strerror(err) : ""));
    }
    // Printed after binding, with the real port, and flushed so that a reader on a pipe sees it
    // before the blocking call below.
    fmt::print("serving {} on http://{}:{}/ (Ctrl-C stops)\n", root.string(), pArgs.host, port);
    std::fflush(stdout);
    server.listen_after_bind();
}

} // namespace

void AddServeCommand(CLI::App& pApp) {
    auto* cmd = pApp.add_subcommand("serve",
                                    "serve a folder of bundles and its version file over HTTP, to try a hot update on one machine");
    // Shared because parsing fills it, and the callback reads it, after this function has
    // returned.
    auto args = std::make_shared<ServeArgs>();
    cmd->add_option("dir", args->dir, "folder to serve (its files only, no sub-folders)")->required();
    cmd->add_option("--port", args->port, "port (0: any free one)")->capture_default_str()->check(CLI::Range(0, 65535));
    cmd->add_option("--host", args->host, "address to listen on; other than loopback exposes the folder to the network")
        ->capture_default_str();
    cmd->callback([args] { Serve(*args); });
}

} // namespace LorqTool
