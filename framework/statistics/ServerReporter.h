#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/statistics/EventReporter.h"
#include "framework/statistics/ServerEventData.h"

namespace Lorq {
class SaveFileWriter;
class WebRequestOperation;
}

namespace Lorq::Module::Statistic {

// The statistics server channel: collects events into one batch, rewrites the batch file after
// every event so nothing is lost when the application dies, and uploads the batch once it holds
// mCurrentLimit events. The answer's "errorCode" 0 clears the batch; anything else keeps it for a
// retry three events later. Events arriving during an upload wait and join the batch afterwards.
class ServerReporter : public EventReporter {
public:
    static constexpr int kDefaultLimit = 20;
    static constexpr const char* kLogFileName = "o_g_l_1_a";
    // Seconds an upload may take.
    static constexpr double kUploadTimeOut = 30;

    ServerReporter();
    ~ServerReporter() override;

    static std::string logPath();

    void Init() override;
    void Dispose() override;
    using EventReporter::Report;
    void Report(const EventerArgs& pArgs) override;
    void SetUrl(const std::string& pUrl) { mUrl = pUrl; }
    void CheckSend();
    void SendEventCallback(const std::string& pData);
    void WriteEventToFile(const std::string& pText);

    const ServerEventData& mainData() const { return mMainData; }
    int currentLimit() const { return mCurrentLimit; }
    static bool isSending() { return mIsSending; }
    static void ResetSending() { mIsSending = false; }
    int waitCount() const { return static_cast<int>(mWaitList.size()); }

    // The server's answer: its "errorCode" when that is a number (or the text of one); false for
    // anything else, which counts as a refusal.
    static bool ParseAnswer(std::string_view pData, int& pCode);
    // One batch-file text as the reporter reads it: the batch, or an error text (one line).
    static bool ParseBatchFile(std::string_view pText, ServerEventData& pOut, std::string& pError);

private:
    void Upload(const std::string& pText);
    // The upload went away without an answer (the web module was reset): stop waiting for it.
    void CheckLostUpload();

    ServerEventData mMainData;
    // Writes the batch file on a worker, newest content first, so that no event waits on the disk.
    std::shared_ptr<SaveFileWriter> mWriter;
    int mCurrentLimit = kDefaultLimit;
    std::string mUrl;
    static inline bool mIsSending = false;
    std::vector<EventerArgs> mWaitList;
    // Lets an answer arriving after this reporter was disposed find out.
    std::shared_ptr<ServerReporter*> mSelf;
    WebRequestOperation* mUpload = nullptr;
    std::uint64_t mUploadSerial = 0;
};

} // namespace Lorq::Module::Statistic
