#include "engine/net/HttpClient.h"

#include "engine/net/HttpRequest.h"

// The browser build: requests go through the browser's fetch (Emscripten's fetch API), which
// finishes them from its own event loop between frames; Poll only counts what still runs.
namespace Eng {

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Instance() {
    static HttpClient sClient;
    return sClient;
}

int HttpClient::Poll() { return runningCount(); }

int HttpClient::runningCount() { return static_cast<int>(Instance().mRunning.size()); }

bool HttpClient::Add(HttpRequest* pRequest) {
    mRunning[pRequest->mEasy] = pRequest;
    return true;
}

void HttpClient::Remove(HttpRequest* pRequest) { mRunning.erase(pRequest->mEasy); }

} // namespace Eng
