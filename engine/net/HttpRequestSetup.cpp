/*
 * Builds and configures requests before any transfer exists. The factories pick the method and
 * move the payload into the member that method uses, and header and limit setters store values for
 * Send to read. Header names are compared without regard to case throughout.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <strings.h>

#include "engine/base/Log.h"

// What a request is before it goes out, the same for every back end (curl on the desktop, the
// browser's fetch on the web): its kind, its headers, its limits, and which addresses it takes.
namespace Eng {

namespace {

bool StartsWithNoCase(const std::string& pText, const char* pPrefix) {
    // The length test comes first so that text shorter than the prefix is rejected outright.
    const std::size_t n = std::char_traits<char>::length(pPrefix);
    return pText.size() >= n && ::strncasecmp(pText.data(), pPrefix, n) == 0;
}

bool HasLineBreak(const std::string& pText) {
    // A zero byte is refused too, because code reading the text through c_str() would stop there
    // and lose the rest.
    return pText.find_first_of("\r\n") != std::string::npos || pText.find('\0') != std::string::npos;
}

} // namespace

bool HttpRequest::IsWebUrl(const std::string& pUrl) { return StartsWithNoCase(pUrl, "http://") || StartsWithNoCase(pUrl, "https://"); }

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string pUrl) { return std::make_shared<HttpRequest>(Method::Get, std::move(pUrl)); }

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string pUrl, std::string pBody) {
    auto request = std::make_shared<HttpRequest>(Method::Post, std::move(pUrl));
    // The body is moved in, so large uploads are not copied again.
    request->mUpload = std::move(pBody);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string pUrl, Form pForm) {
    auto request = std::make_shared<HttpRequest>(Method::PostForm, std::move(pUrl));
    request->mForm = std::move(pForm);
    return request;
}

HttpRequest::HttpRequest(Method pMethod, std::string pUrl) : mMethod(pMethod), mUrl(std::move(pUrl)) {}

bool HttpRequest::SetRequestHeader(const std::string& pName, const std::string& pValue) {
    // Checked before anything is stored, so mHeaders never holds a name or value that could break
    // out of its line.
    if (pName.empty() || HasLineBreak(pName) || HasLineBreak(pValue) || pName.find(':') != std::string::npos) {
        Log::Error("HttpRequest: header refused (empty name, ':' in the name, or a line break) for " + mUrl);
        return false;
    }
    // Send has already copied the headers into libcurl's list, so a later change would have no
    // effect.
    if (mSent) {
        Log::Error("HttpRequest: header set after Send, ignored: " + pName);
        return false;
    }
    // Setting a name again replaces its value and keeps the first spelling: "Accept" followed by
    // "accept" leaves one "Accept" entry with the new value.
    for (auto& [name, value] : mHeaders)
        if (::strcasecmp(name.c_str(), pName.c_str()) == 0) {
            value = pValue;
            return true;
        }
    mHeaders.emplace_back(pName, pValue);
    return true;
}

bool HttpRequest::HasRequestHeader(const std::string& pName) const {
    return std::any_of(mHeaders.begin(), mHeaders.end(), [&](const auto& h) { return ::strcasecmp(h.first.c_str(), pName.c_str()) == 0; });
}

// Takes effect only when called before Send, which copies both limits into the transfer.
void HttpRequest::SetStallLimits(double pConnectSeconds, long pStallSeconds) {
    mConnectSeconds = pConnectSeconds;
    // libcurl treats a stall time of 0 as no limit, so 0 and negative values become 1 second.
    mStallSeconds = std::max(1L, pStallSeconds);
}

} // namespace Eng
