/*
 * Runs one HTTP exchange through a libcurl easy handle. Send configures the handle and gives it to
 * HttpClient; while it runs, the static callbacks collect the body and progress, and Finish turns
 * libcurl's code and the HTTP status into a result. Setup errors and aborts go through Fail
 * instead. Both endings release the handles through Detach, while the result, error text and body
 * stay readable.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace Eng {

namespace {} // namespace

// libcurl holds raw pointers to this object and its buffers, so a running transfer has to be
// detached before they go away.
HttpRequest::~HttpRequest() { Detach(); }

// One shot: mSent is set before the checks, so even a failed attempt cannot be repeated. A second
// call only logs and leaves the first one's result alone.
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
    mEasy = curl_easy_init();
    if (!mEasy) {
        Fail("cannot create a transfer");
        return false;
    }
    curl_easy_setopt(mEasy, CURLOPT_URL, mUrl.c_str());
    curl_easy_setopt(mEasy, CURLOPT_PRIVATE, this);
    // libcurl writes here during the transfer, so the buffer is a member that outlives the handle.
    curl_easy_setopt(mEasy, CURLOPT_ERRORBUFFER, mErrorBuffer);
    curl_easy_setopt(mEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(mEasy, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsWebUrl sees only the first address; this applies the same restriction to redirect targets.
    curl_easy_setopt(mEasy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(mEasy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(mEasy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(mEasy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(mEasy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(mEasy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(mEasy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    curl_easy_setopt(mEasy, CURLOPT_WRITEDATA, this);
    // Progress callbacks are off by default; without this OnProgress would not be called.
    curl_easy_setopt(mEasy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(mEasy, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    curl_easy_setopt(mEasy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(mEasy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mConnectSeconds * 1000));
    curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_TIME, mStallSeconds);
    // A declared length over the limit is refused before the body; an undeclared one is cut off
    // in OnWrite.
    if (mMaxBytes > 0) curl_easy_setopt(mEasy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mMaxBytes));
    // libcurl reads 0 as no time-out, so a limit under one millisecond is raised to 1 instead of
    // disappearing.
    if (mTimeoutSeconds > 0) curl_easy_setopt(mEasy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(mTimeoutSeconds * 1000)));

    if (mMethod == Method::Post) {
        curl_easy_setopt(mEasy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so mUpload must not change until the handle
        // is cleaned up. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(mEasy, CURLOPT_POSTFIELDS, mUpload.data());
        curl_easy_setopt(mEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mUpload.size()));
        // A raw body carries no content type of its own.
        mHeaderList = curl_slist_append(mHeaderList, "Content-Type:");
    } else if (mMethod == Method::PostForm) {
        mMime = curl_mime_init(mEasy);
        for (const auto& [name, value] : mForm) {
            curl_mimepart* part = curl_mime_addpart(mMime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        curl_easy_setopt(mEasy, CURLOPT_MIMEPOST, mMime);
    }
    // No "Expect: 100-continue" round trip for bodies.
    mHeaderList = curl_slist_append(mHeaderList, "Expect:");
    for (const auto& [name, value] : mHeaders) {
        // libcurl takes "Name:" with nothing after it as an order to drop that header; "Name;"
        // sends it with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        mHeaderList = curl_slist_append(mHeaderList, line.c_str());
    }
    // The list is not copied either, so it is freed only in Detach.
    curl_easy_setopt(mEasy, CURLOPT_HTTPHEADER, mHeaderList);

    // On refusal the handle already exists, so Fail leads to HttpClient's Remove for a request
    // that was not added.
    if (!HttpClient::Instance().Add(this)) {
        Fail("cannot start the transfer");
        return false;
    }
    return true;
}

// A finished request keeps its result. Body bytes received before the abort remain in mBody.
void HttpRequest::Abort() {
    if (isDone()) return;
    Fail("aborted");
}

std::size_t HttpRequest::OnWrite(char* pData, std::size_t pSize, std::size_t pCount, void* pSelf) {
    auto* self = static_cast<HttpRequest*>(pSelf);
    const std::size_t bytes = pSize * pCount;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // held, a block of 20 is refused whole. The flag tells Finish why the write failed.
    if (self->mMaxBytes > 0 && self->mBody.size() + bytes > self->mMaxBytes) {
        self->mTooLarge = true;
        return 0; // libcurl stops the transfer with a write error
    }
    self->mBody.append(pData, bytes);
    return bytes;
}

int HttpRequest::OnProgress(void* pSelf, std::int64_t pTotal, std::int64_t pNow, std::int64_t, std::int64_t) {
    auto* self = static_cast<HttpRequest*>(pSelf);
    // The total is 0 while the length is unknown, which leaves progress unchanged. 250 of 1000
    // bytes gives 0.25.
    if (pTotal > 0) self->mProgress = std::clamp(static_cast<float>(static_cast<double>(pNow) / static_cast<double>(pTotal)), 0.0f, 1.0f);
    return 0;
}

void HttpRequest::Finish(int pCurlCode) {
    // Must be read before Detach destroys the handle.
    curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &mResponseCode);
    // Tested first, because a body cut off in OnWrite arrives as an ordinary write error.
    if (mTooLarge || pCurlCode == CURLE_FILESIZE_EXCEEDED) {
        mResult = Result::ConnectionError;
        mError = "the answer is larger than " + std::to_string(mMaxBytes) + " bytes";
        // Swapping with an empty string releases the memory, which clear() need not do.
        std::string().swap(mBody);
    } else if (pCurlCode != CURLE_OK) {
        mResult = Result::ConnectionError;
        mError = mErrorBuffer[0] ? std::string(mErrorBuffer) : std::string(curl_easy_strerror(static_cast<CURLcode>(pCurlCode)));
    } else if (mResponseCode >= 400) {
        // The body is kept, so a server's error page can still be read. Statuses below 400 count
        // as success.
        mResult = Result::ProtocolError;
        mError = "HTTP/1.1 " + std::to_string(mResponseCode);
    } else {
        mResult = Result::Success;
        mProgress = 1;
    }
    Detach();
}

void HttpRequest::Fail(std::string pError) {
    mResult = Result::ConnectionError;
    mError = std::move(pError);
    Detach();
}

// Safe to repeat, since each pointer is nulled after release; the destructor calls it again after
// a finished request. The handle goes first because it still refers to the form and header list.
void HttpRequest::Detach() {
    if (mEasy) {
        HttpClient::Instance().Remove(this);
        curl_easy_cleanup(mEasy);
        mEasy = nullptr;
    }
    if (mMime) {
        curl_mime_free(mMime);
        mMime = nullptr;
    }
    if (mHeaderList) {
        curl_slist_free_all(mHeaderList);
        mHeaderList = nullptr;
    }
}

} // namespace Eng
