#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Lorq {

class WebRequestOperation;

enum class PatchState : std::int32_t { None = 0, Prepare = 1, Downloading = 2, Complete = 3 };

// One patch bundle download. The bytes are kept only when their length and MD5 match the server's
// version entry; they are staged in the patch temporary folder, flushed to disk, and switch into
// the patch folder with the rest of their set (PatchFolder::Commit). The completion runs once,
// also on failure.
class PatchObject {
public:
    using ProgressCallback = std::function<void(int, float)>;
    using CompleteCallback = std::function<void(int)>;

    std::string mAbName;
    std::string mDownloadUrl;
    WebRequestOperation* mWebRequest = nullptr;
    ProgressCallback mProgress;
    CompleteCallback mComplete;
    int mIndex = 0;
    PatchState state = PatchState::Prepare;
    // The download arrived, passed its checks and is staged (false after a failure).
    bool stored = false;

    PatchObject* SetAbName(std::string pAbName);
    PatchObject* SetIndex(int pIndex);
    PatchObject* SetPropress(ProgressCallback pCallback);
    PatchObject* SetComplete(CompleteCallback pCallback);

    void StartDownload();
    void GenDownloadUrl();
    void DownloadComplete(const std::vector<std::uint8_t>* pData);
    void ProgressData(float pValue);
    void Init();
    void Dispose();

    // Checks the bytes against the entry and stages them; false (logged, with the bundle, the
    // sizes or digests and the system's reason) when they are refused or cannot be written.
    static bool StoreBundle(const std::string& pAbName, const std::vector<std::uint8_t>* pData);

private:
    void Finish();

    std::uint64_t mWebSerial = 0;
    std::uint64_t mSerial = 0;
};

} // namespace Lorq
