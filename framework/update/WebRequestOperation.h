#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "framework/base/ExDictionary.h"

namespace Eng {
class Texture2D;
}

namespace Lorq {

enum class WebRequestState : std::int32_t { Prepare = 1, Requesting = 2, Complate = 3 };

// One pooled web exchange of WebRequestManager, configured in builder style: URL, body or form,
// headers, time-out, number of attempts, one completion callback and a progress callback.
// Exactly one completion callback runs, with the answer or (after the last failed attempt) with
// an empty result: "" for text, nullptr for bytes and image.
class WebRequestOperation {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using DataCallback = std::function<void(const std::vector<std::uint8_t>*)>;
    using TextureCallback = std::function<void(std::shared_ptr<Eng::Texture2D>)>;
    using ProgressCallback = std::function<void(float)>;
    using Header = ExDictionary<std::string, std::string>;
    using Form = Eng::HttpRequest::Form;

    static constexpr const char* kDefaultUserAgent =
        "Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US; rv:1.9.2.13) Chrome/88.0.4324.146 Safari/537.36";

    static constexpr double kFirstRetryDelay = 0.5;

    WebRequestState state = WebRequestState::Prepare;
    std::string mUrl;
    std::optional<Header> mHeader;
    std::optional<std::string> mBody;
    // Seconds per attempt; 0 means none of its own (the engine's connect and stall limits hold).
    double mTimeOut = 0;
    std::optional<Form> mForm;
    // The most bytes the answer may have (0: no limit); a longer one fails like a lost connection.
    std::uint64_t mMaxBytes = 0;
    int mLeftCount = 3;
    // Seconds before the second attempt; each further one waits twice as long, plus up to half
    // again at random, so a short outage of the server does not use up every attempt at once.
    double mRetryDelay = kFirstRetryDelay;
    // Steady-clock seconds before which the next attempt does not start.
    double mRetryAt = 0;
    float mProgreeValue = 0;
    TextCallback mTextCallback;
    DataCallback mDataCallback;
    TextureCallback mTextureCallback;
    ProgressCallback mProgressCallback;
    std::shared_ptr<Eng::HttpRequest> mRequest;

    WebRequestOperation* SetUrl(std::string pUrl);
    WebRequestOperation* SetCount(int pCount);
    // Seconds before the second attempt (0: retry at the next pass).
    WebRequestOperation* SetRetryDelay(double pSeconds);
    // Whether the next attempt may start now.
    bool IsRetryDue() const;
    // Seconds; fractions are allowed.
    WebRequestOperation* SetTimeOut(double pTime);
    WebRequestOperation* SetMaxBytes(std::uint64_t pBytes);
    WebRequestOperation* SetHeader(Header pHeader);
    WebRequestOperation* SetHeader(const std::map<std::string, std::string>& pHeader);
    WebRequestOperation* SetBody(Form pForm);
    WebRequestOperation* SetBody(std::string pPostData);
    // pType 2: the body becomes the JSON object of the map; 1: a form of its entries; else nothing.
    WebRequestOperation* SetBody(const std::map<std::string, std::string>& pBody, int pType);
    WebRequestOperation* OnComplete(TextCallback pCallback);
    WebRequestOperation* OnComplete(DataCallback pCallback);
    WebRequestOperation* OnComplete(TextureCallback pCallback);
    WebRequestOperation* OnProgress(ProgressCallback pCallback);
    // Starts the first attempt now instead of at the next per-frame pass.
    WebRequestOperation* RequestNow();
    // Failed attempts are not logged: the caller reports the failure (lastError) its own way.
    WebRequestOperation* SetQuiet(bool pQuiet = true);
    // The engine's error text of the last failed attempt, "" while none failed.
    const std::string& lastError() const { return mLastError; }

    // Pool defaults (taken) and release (returned).
    void Init();
    void Dispose();

    // Changes every time the operation is taken from the pool, so a holder of a stale pointer can
    // tell its own request from the next owner's.
    std::uint64_t serial() const { return mSerial; }

    void RequestAgain();
    void OperationUpdate();

private:
    friend class WebRequestManager;

    void CreateRequest();
    void Complete();
    void FailHandle();
    void FailCompleteHandle();
    void DisposeRequest();

    std::uint64_t mSerial = 0;
    int mAttempts = 0;
    bool mActive = false; // in the manager's active list
    bool mQuiet = false;
    std::string mLastError;
};

} // namespace Lorq
