#include "framework/update/WebRequestOperation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {

// Shared by all operations and incremented before use, so the first serial given out is 1 and 0
// marks an operation never initialised.
std::uint64_t sNextSerial = 0;

double SteadySeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

} // namespace

WebRequestOperation* WebRequestOperation::SetUrl(std::string pUrl) {
    mUrl = std::move(pUrl);
    return this;
}

WebRequestOperation* WebRequestOperation::SetCount(int pCount) {
    mLeftCount = pCount;
    return this;
}

WebRequestOperation* WebRequestOperation::SetTimeOut(double pTime) {
    mTimeOut = pTime;
    return this;
}

WebRequestOperation* WebRequestOperation::SetMaxBytes(std::uint64_t pBytes) {
    mMaxBytes = pBytes;
    return this;
}

WebRequestOperation* WebRequestOperation::SetHeader(Header pHeader) {
    mHeader = std::move(pHeader);
    return this;
}

WebRequestOperation* WebRequestOperation::SetHeader(const std::map<std::string, std::string>& pHeader) {
    Header header;
    for (const auto& [k, v] : pHeader) header.Set(k, v);
    mHeader = std::move(header);
    return this;
}

// Form and raw body exclude each other: in these two overloads the one set first wins and the
// later call is logged and ignored. The map overload replaces the other kind instead.
WebRequestOperation* WebRequestOperation::SetBody(Form pForm) {
    if (mBody) {
        TLogger::Error("已经设置了Body, 请不要使用WWWForm");
        return this;
    }
    mForm = std::move(pForm);
    return this;
}

WebRequestOperation* WebRequestOperation::SetBody(std::string pPostData) {
    if (mForm) {
        TLogger::Error("已经设置了WWWForm, 请不要使用Body");
        return this;
    }
    mBody = std::move(pPostData);
    return this;
}

WebRequestOperation* WebRequestOperation::SetBody(const std::map<std::string, std::string>& pBody, int pType) {
    if (pType == 2) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (const auto& [k, v] : pBody) doc[k] = v;
        // An indent of -1 writes compact JSON, and the replace handler substitutes invalid UTF-8
        // where the default one would throw. Values stay strings: an entry a=1 becomes {"a":"1"}.
        mBody = doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        mForm.reset();
    } else if (pType == 1) {
        Form form;
        for (const auto& [k, v] : pBody) form.emplace_back(k, v);
        mForm = std::move(form);
        mBody.reset();
    }
    return this;
}

WebRequestOperation* WebRequestOperation::OnComplete(TextCallback pCallback) {
    mTextCallback = std::move(pCallback);
    return this;
}

WebRequestOperation* WebRequestOperation::OnComplete(DataCallback pCallback) {
    mDataCallback = std::move(pCallback);
    return this;
}

WebRequestOperation* WebRequestOperation::OnComplete(TextureCallback pCallback) {
    mTextureCallback = std::move(pCallback);
    return this;
}

WebRequestOperation* WebRequestOperation::OnProgress(ProgressCallback pCallback) {
    mProgressCallback = std::move(pCallback);
    return this;
}

// The state changes before sending, so the next pass polls this attempt and does not send another.
// Outside Prepare the call does nothing.
WebRequestOperation* WebRequestOperation::RequestNow() {
    if (state == WebRequestState::Prepare) {
        state = WebRequestState::Requesting;
        RequestAgain();
    }
    return this;
}

WebRequestOperation* WebRequestOperation::SetRetryDelay(double pSeconds) {
    mRetryDelay = std::max(0.0, pSeconds);
    return this;
}

bool WebRequestOperation::IsRetryDue() const { return mRetryAt <= SteadySeconds(); }

WebRequestOperation* WebRequestOperation::SetQuiet(bool pQuiet) {
    mQuiet = pQuiet;
    return this;
}

void WebRequestOperation::Init() {
    mQuiet = false;
    mLastError.clear();
    mTimeOut = 0;
    mMaxBytes = 0;
    mLeftCount = 3;
    mRetryDelay = kFirstRetryDelay;
    mRetryAt = 0;
    mAttempts = 0;
    state = WebRequestState::Prepare;
    mSerial = ++sNextSerial;
}

// Dropping the callbacks also frees whatever they captured. The serial stays until the next Init,
// so a stale holder is told apart by mActive until then.
void WebRequestOperation::Dispose() {
    mForm.reset();
    mHeader.reset();
    mBody.reset();
    mProgreeValue = 0;
    mTextCallback = nullptr;
    mDataCallback = nullptr;
    mTextureCallback = nullptr;
    mProgressCallback = nullptr;
    DisposeRequest();
    mActive = false;
}

void WebRequestOperation::RequestAgain() {
    --mLeftCount;
    ++mAttempts;
    mProgreeValue = 0;
    CreateRequest();
    mRequest->Send();
}

void WebRequestOperation::CreateRequest() {
    if (mForm) mRequest = Eng::HttpRequest::PostForm(mUrl, *mForm);
    else if (mBody) mRequest = Eng::HttpRequest::Post(mUrl, *mBody);
    else mRequest = Eng::HttpRequest::Get(mUrl);
    if (mHeader)
        for (const auto& [name, value] : *mHeader) mRequest->SetRequestHeader(name, value);
    if (mTimeOut > 0) mRequest->SetTimeout(mTimeOut);
    if (mMaxBytes > 0) mRequest->SetMaxBytes(mMaxBytes);
    if (!mRequest->HasRequestHeader("User-Agent")) mRequest->SetRequestHeader("User-Agent", kDefaultUserAgent);
}

void WebRequestOperation::OperationUpdate() {
    if (!mRequest || mRequest->isDone()) Complete();
    // Checked again because Complete may have dropped the request, through a retry or a callback
    // that cancelled. After a finished exchange the progress callback is already cleared, so only
    // the value is updated.
    if (mRequest && mRequest->downloadProgress() != mProgreeValue) {
        mProgreeValue = mRequest->downloadProgress();
        if (mProgressCallback) {
            // A copy: the callback may cancel this operation, which clears the member.
            auto progress = mProgressCallback;
            TLogger::Guard([&] { progress(mProgreeValue); });
        }
    }
}

void WebRequestOperation::Complete() {
    // Held here: a callback may cancel this operation or reset the module.
    const std::shared_ptr<Eng::HttpRequest> request = mRequest;
    if (!request) {
        mLastError = "Request Error mRequest Obj Is Error";
        if (!mQuiet) TLogger::Error(mLastError);
        FailHandle();
        return;
    }
    if (request->result() != Eng::HttpRequest::Result::Success) {
        mLastError = request->error();
        if (!mQuiet) TLogger::Error(mUrl + " " + mLastError);
        FailHandle();
        return;
    }
    // The callbacks leave the operation before they run: one may cancel it or reset the module,
    // which disposes (and may recycle) this operation while the callback is still running.
    auto textCallback = std::move(mTextCallback);
    auto dataCallback = std::move(mDataCallback);
    auto textureCallback = std::move(mTextureCallback);
    mProgressCallback = nullptr;
    state = WebRequestState::Complate;
    if (textCallback) {
        TLogger::Guard([&] { textCallback(request->text()); });
    } else if (dataCallback) {
        const std::vector<std::uint8_t> bytes = request->data();
        TLogger::Guard([&] { dataCallback(&bytes); });
    } else if (textureCallback) {
        auto texture = std::make_shared<Eng::Texture2D>(2, 2);
        const std::vector<std::uint8_t> bytes = request->data();
        if (!texture->LoadImage(bytes)) {
            TLogger::Error(mUrl + " answered bytes that are not an image");
            texture = nullptr;
        }
        TLogger::Guard([&] { textureCallback(texture); });
    }
}

void WebRequestOperation::FailHandle() {
    if (mLeftCount < 1) {
        FailCompleteHandle();
        return;
    }
    // No cookies are kept, so there is no cookie cache to clear before the next attempt.
    DisposeRequest();
    if (mRetryDelay > 0) {
        static std::minstd_rand sJitter(std::random_device{}());
        const double jitter = 1.0 + std::uniform_real_distribution<double>(0.0, 0.5)(sJitter);
        mRetryAt = SteadySeconds() + mRetryDelay * std::ldexp(1.0, std::max(0, mAttempts - 1)) * jitter;
    }
    state = WebRequestState::Prepare;
}

void WebRequestOperation::FailCompleteHandle() {
    auto textCallback = std::move(mTextCallback);
    auto dataCallback = std::move(mDataCallback);
    auto textureCallback = std::move(mTextureCallback);
    mProgressCallback = nullptr;
    state = WebRequestState::Complate;
    if (textCallback) TLogger::Guard([&] { textCallback(""); });
    else if (dataCallback) TLogger::Guard([&] { dataCallback(nullptr); });
    else if (textureCallback) TLogger::Guard([&] { textureCallback(nullptr); });
}

void WebRequestOperation::DisposeRequest() {
    if (mRequest) mRequest->Abort();
    mRequest = nullptr;
}

} // namespace Lorq
