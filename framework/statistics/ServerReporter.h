#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/statistics/EventReporter.h"
#include "framework/statistics/ServerEventData.h"
#include "framework/statistics/ServerEventJournal.h"

namespace Lorq {
class WebRequestOperation;
}

namespace Lorq::Module::Statistic {

// The statistics server channel. Every event is in the batch file (a journal, see
// ServerEventJournal) from the moment it is reported. Once mCurrentLimit events are held, the
// oldest become a batch that keeps its requestId and its bytes until the server takes it; events
// reported meanwhile go into the next one. The answer's "errorCode" 0 forgets the batch; anything
// else keeps it for a retry three events later. A run of failed hand-overs is logged once, and
// once more when the server takes a batch again.
class ServerReporter : public EventReporter {
public:
    static constexpr int kDefaultLimit = 20;
    // Most events in one upload; a backlog goes out batch after batch.
    static constexpr int kMaxBatchEvents = 100;
    static constexpr const char* kLogFileName = "o_g_l_1_a";
    // Seconds an upload attempt may take.
    static constexpr double kUploadTimeOut = 30;

    ServerReporter();
    ~ServerReporter() override;

    static std::string logPath();

    void Init() override;
    void Dispose() override;
    using EventReporter::Report;
    void Report(const EventerArgs& pArgs) override;
    // A batch left from an earlier run goes out as soon as there is an address.
    void SetUrl(const std::string& pUrl);
    void CheckSend();
    void SendEventCallback(const std::string& pData);

    // The events not yet in a batch, with the header of the next batch.
    const ServerEventData& mainData() const { return mJournal.openBatch(); }
    const ServerEventJournal& journal() const { return mJournal; }
    int currentLimit() const { return mCurrentLimit; }
    static bool isSending() { return mIsSending; }
    static void ResetSending() {
        mIsSending = false;
        sUploadTimeOut = kUploadTimeOut;
    }
    static void SetUploadTimeOut(double pSeconds) { sUploadTimeOut = pSeconds; }

    // The server's answer: its "errorCode" when that is a number (or the text of one); false for
    // anything else, which counts as a refusal.
    static bool ParseAnswer(std::string_view pData, int& pCode);
    // One whole-batch text: the batch, or an error text (one line).
    static bool ParseBatchFile(std::string_view pText, ServerEventData& pOut, std::string& pError);

private:
    void Upload(const std::string& pText);
    // The upload went away without an answer (the web module was reset): stop waiting for it.
    void CheckLostUpload();
    void HandOverFailed(const std::string& pReason);

    ServerEventJournal mJournal;
    int mCurrentLimit = kDefaultLimit;
    std::string mUrl;
    static inline bool mIsSending = false;
    static inline double sUploadTimeOut = kUploadTimeOut;
    // Hand-overs failed since the server last took a batch; only the first is logged.
    int mFailedHandOvers = 0;
    // Lets an answer arriving after this reporter was disposed find out.
    std::shared_ptr<ServerReporter*> mSelf;
    WebRequestOperation* mUpload = nullptr;
    std::uint64_t mUploadSerial = 0;
};

} // namespace Lorq::Module::Statistic
