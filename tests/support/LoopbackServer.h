#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace LorqTest {

// A real HTTP server on 127.0.0.1 and a free port, run on its own thread for the life of the
// object, with fault injection per path: a sequence of statuses to answer before the normal
// answer, a delay before answering, or a connection dropped after part of the body.
class LoopbackServer {
public:
    struct Request {
        std::string method, path, query, body, userAgent, contentType;
        std::multimap<std::string, std::string> headers;
        std::map<std::string, std::string> params; // query and form fields
    };
    // Answers a request: status, body, content type.
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
    };
    using Handler = std::function<Answer(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return mPort; }
    // "http://127.0.0.1:<port>" + pPath.
    std::string Url(const std::string& pPath = "") const;

    // GET and POST of pPath answer pBody (status 200), or whatever the handler says.
    void Serve(const std::string& pPath, std::string pBody, std::string pContentType = "application/octet-stream");
    void Handle(const std::string& pPath, Handler pHandler);
    // The next requests of pPath answer these statuses (empty bodies) before the normal answer.
    void FailFirst(const std::string& pPath, std::vector<int> pStatuses);
    // Every answer of pPath waits this long first.
    void Delay(const std::string& pPath, std::chrono::milliseconds pDelay);
    // Every answer of pPath announces the whole body, sends pBytes of it and closes the connection.
    void DropAfter(const std::string& pPath, std::size_t pBytes);
    // Every answer of pPath sends its headers and then nothing, until the server stops.
    void Stall(const std::string& pPath);

    // Requests seen so far (all paths, or one).
    std::vector<Request> requests() const;
    int RequestCount(const std::string& pPath) const;

private:
    struct Route {
        Handler handler;
        std::deque<int> failFirst;
        std::chrono::milliseconds delay{0};
        std::size_t dropAfter = 0;
        bool drop = false;
        bool stall = false;
    };
    void Register(const std::string& pPath);

    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    mutable std::mutex mMutex;
    std::map<std::string, Route> mRoutes;
    std::vector<Request> mRequests;
    std::set<std::string> mRegistered;
};

} // namespace LorqTest
