#pragma once
#include <memory>
#include <unordered_map>

typedef void CURLM;
typedef void CURL;

namespace Eng {

class HttpRequest;

// The process's libcurl multi handle. Poll() does whatever socket work is ready for every running
// HttpRequest and marks the finished ones done; it never waits. The frame loop (or whoever owns
// the requests) calls it once per frame. Main thread only.
class HttpClient {
public:
    // Moves every running transfer on; returns the number still running.
    static int Poll();
    static int runningCount();

private:
    friend class HttpRequest;

    HttpClient();
    ~HttpClient();
    static HttpClient& Instance();

    bool Add(HttpRequest* pRequest);
    void Remove(HttpRequest* pRequest);

    CURLM* mMulti = nullptr;
    std::unordered_map<CURL*, HttpRequest*> mRunning;
};

} // namespace Eng
