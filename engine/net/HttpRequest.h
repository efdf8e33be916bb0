#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef void CURL;
struct curl_slist;
struct curl_mime;

namespace Eng {

// One HTTP exchange on libcurl: GET, raw-body POST or form POST, with headers, a time-out, download
// progress, the response bytes and an error text. Send() hands it to HttpClient, whose Poll() moves
// every running request on without blocking; a request is done once Poll() has seen it finish.
//
// Only http and https URLs are accepted (also after redirects), TLS peers and host names are
// always verified, and a request without a time-out of its own still gives up when the connection
// cannot be made in 30 s or the transfer stays below 1 byte/s for 30 s.
// Main thread only (the thread that polls HttpClient).
class HttpRequest {
public:
    enum class Method { Get, Post, PostForm };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Form = std::vector<std::pair<std::string, std::string>>;

    static constexpr long kConnectTimeoutSeconds = 30;
    static constexpr long kStallSeconds = 30;

    static std::shared_ptr<HttpRequest> Get(std::string pUrl);
    static std::shared_ptr<HttpRequest> Post(std::string pUrl, std::string pBody);
    static std::shared_ptr<HttpRequest> PostForm(std::string pUrl, Form pForm);
    // Whether pUrl is an http or https address: the only ones a request sends to.
    static bool IsWebUrl(const std::string& pUrl);

    HttpRequest(Method pMethod, std::string pUrl);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A name or value holding CR or LF (or a name with ':' or nothing in it) would let the caller
    // forge further headers: refused, logged, false.
    bool SetRequestHeader(const std::string& pName, const std::string& pValue);
    bool HasRequestHeader(const std::string& pName) const;
    // Whole-exchange limit in seconds; 0 or less keeps only the connect and stall limits.
    void SetTimeout(double pSeconds) { mTimeoutSeconds = pSeconds; }
    // The most bytes the answer may have; a longer one is cut off and fails as a connection error
    // ("the answer is larger than N bytes"). 0: no limit.
    void SetMaxBytes(std::uint64_t pBytes) { mMaxBytes = pBytes; }
    // Overrides the connect and stall limits (whole seconds for the stall, as libcurl counts it).
    void SetStallLimits(double pConnectSeconds, long pStallSeconds);

    // Starts the transfer. A URL that is not http or https, or a request sent twice, finishes at
    // once as a connection error (false).
    bool Send();
    // Stops a running transfer; it reads as a connection error "aborted".
    void Abort();

    bool isDone() const { return mResult != Result::InProgress; }
    Result result() const { return mResult; }
    long responseCode() const { return mResponseCode; }
    const std::string& error() const { return mError; }
    // 0..1; 1 once done; 0 while the length is unknown.
    float downloadProgress() const { return mProgress; }
    std::uint64_t downloadedBytes() const { return mBody.size(); }
    const std::string& text() const { return mBody; }
    std::vector<std::uint8_t> data() const { return {mBody.begin(), mBody.end()}; }
    const std::string& url() const { return mUrl; }
    Method method() const { return mMethod; }

private:
    friend class HttpClient;

    static std::size_t OnWrite(char* pData, std::size_t pSize, std::size_t pCount, void* pSelf);
    static int OnProgress(void* pSelf, std::int64_t pTotal, std::int64_t pNow, std::int64_t, std::int64_t);
    void Finish(int pCurlCode);
    void Fail(std::string pError);
    void Detach();

    Method mMethod;
    std::string mUrl;
    std::string mUpload;
    Form mForm;
    std::vector<std::pair<std::string, std::string>> mHeaders;
    double mTimeoutSeconds = 0;
    std::uint64_t mMaxBytes = 0;
    bool mTooLarge = false;
    double mConnectSeconds = kConnectTimeoutSeconds;
    long mStallSeconds = kStallSeconds;

    CURL* mEasy = nullptr;
    curl_slist* mHeaderList = nullptr;
    curl_mime* mMime = nullptr;
    char mErrorBuffer[256] = {};
    bool mSent = false;

    Result mResult = Result::InProgress;
    long mResponseCode = 0;
    std::string mError;
    std::string mBody;
    float mProgress = 0;
};

} // namespace Eng
