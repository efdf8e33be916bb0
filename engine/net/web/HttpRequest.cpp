/*
 * Runs one HTTP request through the browser: Send checks the URL, fills the fetch attributes,
 * starts the transfer and returns without waiting for the answer. The success and error callbacks
 * both lead to Finish, which turns status, size and body into a result; Fail covers refused URLs,
 * failed starts and aborts. Both end in Detach, which takes the request off HttpClient's list and
 * closes the fetch. A request can be sent once.
 */
#include "engine/net/HttpRequest.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

// The browser build's HTTP: one emscripten_fetch per request (the browser follows redirects and
// verifies TLS itself). The handle lives in mEasy; its userData is cleared before it is closed,
// so a late callback never reaches a request that is gone.
namespace Eng {

namespace {

emscripten_fetch_t* AsFetch(void* pHandle) { return static_cast<emscripten_fetch_t*>(pHandle); }

HttpRequest* Owner(emscripten_fetch_t* pFetch) { return static_cast<HttpRequest*>(pFetch->userData); }

constexpr const char* kBoundary = "----lorq-form-boundary-7d1f3a";

} // namespace

HttpRequest::~HttpRequest() { Detach(); }

bool HttpRequest::Send() {
    if (mSent) {
        Log::Error("HttpRequest: sent twice, ignored: " + mUrl);
        return false;
    }
    mSent = true;
    if (!IsWebUrl(mUrl)) {
        Fail("only http and https URLs are allowed: " + mUrl);
        return false;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, mMethod == Method::Get ? "GET" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = this;
    // The floor of 1 ms matters for tiny limits: 0.0004 s is 0.4 ms, which would truncate to 0,
    // and 0 means no timeout.
    if (mTimeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, mTimeoutSeconds * 1000));
    attr.onsuccess = [](emscripten_fetch_t* pFetch) {
        if (HttpRequest* self = Owner(pFetch)) self->Finish(0);
    };
    attr.onerror = [](emscripten_fetch_t* pFetch) {
        if (HttpRequest* self = Owner(pFetch)) self->Finish(1);
    };
    attr.onprogress = [](emscripten_fetch_t* pFetch) {
        HttpRequest* self = Owner(pFetch);
        // totalBytes is 0 while the length is unknown; the progress then keeps its last value.
        // With 256 of 1024 bytes in, it becomes 0.25.
        if (self && pFetch->totalBytes > 0)
            self->mProgress = std::clamp(
                static_cast<float>(static_cast<double>(pFetch->dataOffset + pFetch->numBytes) / static_cast<double>(pFetch->totalBytes)),
                0.0f, 1.0f);
    };
    if (mMethod == Method::PostForm) {
        mUpload.clear();
        for (const auto& [name, value] : mForm)
            mUpload += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        mUpload += std::string("--") + kBoundary + "--\r\n";
        // The boundary named here must match the one in the body, or the server cannot split the
        // fields.
        mHeaders.emplace_back("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    }
    if (mMethod != Method::Get) {
        attr.requestData = mUpload.data();
        attr.requestDataSize = mUpload.size();
    }
    // Name, value, ..., null: the fetch sets them on its request before emscripten_fetch returns.
    std::vector<const char*> headers;
    for (const auto& [name, value] : mHeaders) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();

    mEasy = emscripten_fetch(&attr, mUrl.c_str());
    if (!mEasy) {
        Fail("cannot start the transfer");
        return false;
    }
    // HttpClient uses mEasy as its key, so the request is added after the handle is set and
    // removed before it is cleared.
    HttpClient::Instance().Add(this);
    return true;
}

void HttpRequest::Abort() {
    if (isDone()) return;
    Fail("aborted");
}

std::size_t HttpRequest::OnWrite(char*, std::size_t, std::size_t, void*) { return 0; }
int HttpRequest::OnProgress(void*, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { return 0; }

void HttpRequest::Finish(int pFailed) {
    emscripten_fetch_t* fetch = AsFetch(mEasy);
    mResponseCode = fetch->status;
    const std::uint64_t bytes = fetch->numBytes;
    // The limit is tested first, so an oversized 404 counts as ConnectionError. 0 means no limit,
    // and an answer of exactly mMaxBytes passes.
    if (mMaxBytes > 0 && bytes > mMaxBytes) {
        mResult = Result::ConnectionError;
        mError = "the answer is larger than " + std::to_string(mMaxBytes) + " bytes";
    } else if (fetch->status >= 400) {
        mResult = Result::ProtocolError;
        mError = "HTTP/1.1 " + std::to_string(fetch->status);
    } else if (pFailed || fetch->status == 0) {
        mResult = Result::ConnectionError;
        mError = fetch->statusText[0] ? std::string(fetch->statusText) : std::string("the connection failed");
    } else {
        mResult = Result::Success;
        // Copied out now, because Detach closes the fetch and frees its data.
        mBody.assign(fetch->data, static_cast<std::size_t>(bytes));
        mProgress = 1;
    }
    Detach();
}

// Send also comes here before a fetch exists; Detach then returns at once.
void HttpRequest::Fail(std::string pError) {
    mResult = Result::ConnectionError;
    mError = std::move(pError);
    Detach();
}

void HttpRequest::Detach() {
    if (!mEasy) return;
    HttpClient::Instance().Remove(this);
    emscripten_fetch_t* fetch = AsFetch(mEasy);
    // Closing a fetch still in flight calls onerror at once; with userData null the callback finds
    // no owner, so Finish does not run in the middle of an abort.
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    mEasy = nullptr;
}

} // namespace Eng
