/*
 * Drives the running transfers through one libcurl multi handle. Requests enter by Add and leave
 * by Remove, and mRunning maps each easy handle back to its request. Poll advances the sockets,
 * then passes each finished transfer's result to its request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include "engine/net/HttpRequest.h"

namespace Eng {

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, request] : mRunning) {
        curl_multi_remove_handle(mMulti, easy);
        // Clearing mEasy keeps the request's own Detach from using this client or freeing the
        // handle again.
        request->mEasy = nullptr;
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(mMulti);
    curl_global_cleanup();
}

HttpClient& HttpClient::Instance() {
    static HttpClient sClient;
    return sClient;
}

int HttpClient::Poll() {
    HttpClient& self = Instance();
    if (self.mRunning.empty()) return 0;
    int running = 0;
    curl_multi_perform(self.mMulti, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(self.mMulti, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = self.mRunning.find(msg->easy_handle);
        if (it == self.mRunning.end()) continue;
        // Finish removes the handle, which keeps the message list valid for the next read.
        it->second->Finish(msg->data.result);
    }
    // Counted after the loop, so requests that finished in this call are already left out.
    return static_cast<int>(self.mRunning.size());
}

int HttpClient::runningCount() { return static_cast<int>(Instance().mRunning.size()); }

bool HttpClient::Add(HttpRequest* pRequest) {
    if (curl_multi_add_handle(mMulti, pRequest->mEasy) != CURLM_OK) return false;
    mRunning[pRequest->mEasy] = pRequest;
    return true;
}

void HttpClient::Remove(HttpRequest* pRequest) {
    // A handle that Add refused is not in the map, so nothing is removed for it.
    if (mRunning.erase(pRequest->mEasy)) curl_multi_remove_handle(mMulti, pRequest->mEasy);
}

} // namespace Eng
