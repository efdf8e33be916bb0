/*
 * Runs an httplib server whose behaviour is looked up in a table of routes at the moment a request
 * comes in. A request first passes the pre-routing hook, which records it, then the function
 * Register installed for its path, which copies the route and plays its delay, queued status,
 * handler and body fault in that order. Test thread and server threads share the routes and the
 * record under mMutex, and mStopping ends the waits when the object goes. The fault setters change
 * a route without registering it, so a path also needs Serve or Handle.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace LorqTest {

namespace {

LoopbackServer::Request Seen(const httplib::Request& pReq) {
    LoopbackServer::Request seen{
        pReq.method, pReq.path, {}, pReq.body, pReq.get_header_value("User-Agent"), pReq.get_header_value("Content-Type"), {}, {}};
    for (const auto& [k, v] : pReq.headers) seen.headers.emplace(k, v);
    // Assignment keeps the last value of a repeated parameter, and an uploaded file replaces a
    // field of the same name.
    for (const auto& [k, v] : pReq.params) seen.params[k] = v;
    for (const auto& [k, f] : pReq.files) seen.params[k] = f.content;
    // The query stays as it was sent: "/a?x=1" gives "x=1", and a target without '?' leaves it
    // empty.
    if (auto q = pReq.target.find('?'); q != std::string::npos) seen.query = pReq.target.substr(q + 1);
    return seen;
}

} // namespace

LoopbackServer::LoopbackServer() : mServer(std::make_unique<httplib::Server>()) {
    // Every request is recorded, also those of paths nobody serves (they answer 404).
    mServer->set_pre_routing_handler([this](const httplib::Request& pReq, httplib::Response&) {
        std::lock_guard lock(mMutex);
        mRequests.push_back(Seen(pReq));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    mPort = mServer->bind_to_any_port("127.0.0.1");
    if (mPort <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
    // One request per connection: stopping then never waits for an idle keep-alive connection.
    mServer->set_keep_alive_max_count(1);
    // The port is bound before the thread starts, so Url is right from the first call; the wait
    // below keeps the constructor from returning before the server runs.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // The flag comes first: a stalled answer loops until it is set, and the join would wait for
    // that loop without end.
    mStopping = true;
    mServer->stop();
    if (mThread.joinable()) mThread.join();
}

std::string LoopbackServer::Url(const std::string& pPath) const { return "http://127.0.0.1:" + std::to_string(mPort) + pPath; }

void LoopbackServer::Serve(const std::string& pPath, std::string pBody, std::string pContentType) {
    Handle(pPath, [pBody = std::move(pBody), pContentType = std::move(pContentType)](const Request&) {
        return Answer{200, pBody, pContentType};
    });
}

void LoopbackServer::Handle(const std::string& pPath, Handler pHandler) {
    {
        std::lock_guard lock(mMutex);
        mRoutes[pPath].handler = std::move(pHandler);
    }
    Register(pPath);
}

void LoopbackServer::FailFirst(const std::string& pPath, std::vector<int> pStatuses) {
    std::lock_guard lock(mMutex);
    mRoutes[pPath].failFirst.assign(pStatuses.begin(), pStatuses.end());
}

void LoopbackServer::Delay(const std::string& pPath, std::chrono::milliseconds pDelay) {
    std::lock_guard lock(mMutex);
    mRoutes[pPath].delay = pDelay;
}

void LoopbackServer::DropAfter(const std::string& pPath, std::size_t pBytes) {
    std::lock_guard lock(mMutex);
    mRoutes[pPath].drop = true;
    mRoutes[pPath].dropAfter = pBytes;
}

void LoopbackServer::Stall(const std::string& pPath) {
    std::lock_guard lock(mMutex);
    mRoutes[pPath].stall = true;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mMutex);
    return mRequests;
}

int LoopbackServer::RequestCount(const std::string& pPath) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const auto& r : mRequests) n += r.path == pPath;
    return n;
}

void LoopbackServer::Register(const std::string& pPath) {
    {
        std::lock_guard lock(mMutex);
        // A path gets one httplib entry for good; a later Handle takes effect because the entry
        // reads mRoutes on every request.
        if (!mRegistered.insert(pPath).second) return;
    }
    auto serve = [this, pPath](const httplib::Request& pReq, httplib::Response& pRes) {
        const Request seen = Seen(pReq);
        Handler handler;
        std::chrono::milliseconds delay{0};
        int failStatus = 0;
        bool drop = false, stall = false;
        std::size_t dropAfter = 0;
        {
            // The handler is copied here and called after the lock is released, so it may itself
            // call requests() or RequestCount() on this non-recursive mutex.
            std::lock_guard lock(mMutex);
            Route& route = mRoutes[pPath];
            handler = route.handler;
            delay = route.delay;
            drop = route.drop;
            stall = route.stall;
            dropAfter = route.dropAfter;
            // After FailFirst(path, {503, 500}) the first request answers 503, the second 500 and
            // the third reaches the handler.
            if (!route.failFirst.empty()) {
                failStatus = route.failFirst.front();
                route.failFirst.pop_front();
            }
        }
        // Sleeping in 5 ms steps lets the destructor cut a long delay short.
        for (auto until = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < until && !mStopping;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (failStatus) {
            pRes.status = failStatus;
            return;
        }
        Answer answer = handler ? handler(seen) : Answer{404, "", "text/plain"};
        pRes.status = answer.status;
        if (stall) {
            // One byte more than the body is announced, so the length is above zero even for an
            // empty body.
            pRes.set_content_provider(answer.body.size() + 1, answer.contentType.c_str(), [this](size_t, size_t, httplib::DataSink&) {
                while (!mStopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            });
        } else if (drop) {
            // The provider runs after this function has returned, so it shares ownership of the
            // body.
            auto body = std::make_shared<std::string>(std::move(answer.body));
            pRes.set_content_provider(body->size(), answer.contentType.c_str(),
                                      [body, dropAfter](size_t pOffset, size_t, httplib::DataSink& pSink) {
                                          // With a body of 1000 bytes and dropAfter 300, the first
                                          // call sends 300 and the call at offset 300 ends here.
                                          if (pOffset >= dropAfter) return false; // closes the connection mid-body
                                          pSink.write(body->data() + pOffset, std::min(dropAfter, body->size()) - pOffset);
                                          return true;
                                      });
        } else {
            pRes.set_content(answer.body, answer.contentType.c_str());
        }
    };
    mServer->Get(pPath, serve);
    mServer->Post(pPath, serve);
}

} // namespace LorqTest
