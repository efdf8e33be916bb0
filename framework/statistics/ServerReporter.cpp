/*
 * Sends reported events to the statistics server in batches, one upload at a time. Report stores
 * the event in mJournal and calls CheckSend, which seals a batch once enough events are held and
 * starts Upload. The answer arrives in SendEventCallback, which either acknowledges the batch and
 * checks for more, or raises mCurrentLimit to delay the retry. Init has to open the journal before
 * events are reported, and nothing is sent until SetUrl gives an address. The sending flag is
 * static, so all reporters share it.
 */
#include "framework/statistics/ServerReporter.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/base/Paths.h"
#include "engine/json/JsonError.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/update/WebRequestManager.h"

namespace Lorq::Module::Statistic {

bool ServerReporter::ParseAnswer(std::string_view pData, int& pCode) {
    auto doc = nlohmann::json::parse(pData, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto it = doc.find("errorCode");
    if (it == doc.end()) return false;
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        // Compared in 64 bits before narrowing: 4294967296 cast to int would become 0 and pass for
        // success.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        pCode = static_cast<int>(v);
        return true;
    }
    if (!it->is_string()) return false;
    const std::string text = it->get<std::string>();
    int code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be a number: "0" is taken, "0x" and an empty text are not, and pCode
    // then stays unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    pCode = code;
    return true;
}

ServerReporter::ServerReporter() : mJournal(logPath()), mSelf(std::make_shared<ServerReporter*>(this)) {}

ServerReporter::~ServerReporter() {
    // The shared flag is lowered only by a reporter with an upload of its own, so another
    // reporter's upload is not taken for finished.
    if (mUpload) mIsSending = false;
    *mSelf = nullptr;
}

std::string ServerReporter::logPath() { return Eng::Paths::persistentDataPath() + "/" + kLogFileName; }

bool ServerReporter::ParseBatchFile(std::string_view pText, ServerEventData& pOut, std::string& pError) {
    try {
        pOut = ServerEventData::Parse(pText);
        return true;
    } catch (const Eng::JsonError& e) {
        pError = e.what();
        return false;
    }
}

void ServerReporter::Init() {
    mJournal.Open(ServerEventData::Create());
    mCurrentLimit = kDefaultLimit;
}

void ServerReporter::Dispose() {
    // Everything is on disk already.
    mJournal.Close();
    // An upload still out answers nobody; the next reporter must not wait for it.
    if (mUpload) mIsSending = false;
    mUpload = nullptr;
    *mSelf = nullptr;
}

void ServerReporter::SetUrl(const std::string& pUrl) {
    mUrl = pUrl;
    CheckSend();
}

void ServerReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Server)) return;
    CheckLostUpload();
    // On disk before anything else, also while a batch is out.
    mJournal.Add(pArgs);
    CheckSend();
}

void ServerReporter::CheckSend() {
    if (mUrl.empty() || mIsSending) return;
    // A sealed batch counts here too. A batch of 20 that failed once waits for a limit of 23, that
    // is, for three more events.
    if (mJournal.heldCount() < mCurrentLimit) return;
    // A batch left from a failed hand-over or an earlier run is sent again as it is, not sealed
    // anew.
    if (!mJournal.sealed()) mJournal.Seal(kMaxBatchEvents);
    if (!mJournal.sealed()) return;
    // Raised before Upload, so an answer arriving during that call would still leave it lowered.
    mIsSending = true;
    Upload(mJournal.sealedText());
}

void ServerReporter::Upload(const std::string& pText) {
    WebRequestManager* web = TovlinApp::Web();
    // Held weakly, so a late callback neither prolongs the life of mSelf nor reaches a destroyed
    // reporter.
    std::weak_ptr<ServerReporter*> self = mSelf;
    mUpload = web->Request(mUrl);
    mUploadSerial = mUpload->serial();
    // Only the answer to this reporter's upload under way counts: a reporter disposed meanwhile
    // already let go of the sending state, and may have a successor with an upload of its own.
    mUpload->SetBody(pText)
        ->SetHeader(std::map<std::string, std::string>{{"Content-Type", "application/json"}})
        ->SetTimeOut(sUploadTimeOut)
        ->SetQuiet()
        ->OnComplete([self, serial = mUploadSerial](const std::string& pAnswer) {
            auto alive = self.lock();
            if (alive && *alive && (*alive)->mUpload && (*alive)->mUploadSerial == serial) (*alive)->SendEventCallback(pAnswer);
        });
}

void ServerReporter::CheckLostUpload() {
    if (!mIsSending || !mUpload) return;
    if (TovlinApp::Web()->IsActive(mUpload, mUploadSerial)) return;
    // Without this release CheckSend would hold back every later upload.
    mUpload = nullptr;
    mIsSending = false;
    HandOverFailed("the upload ended without an answer");
}

void ServerReporter::SendEventCallback(const std::string& pData) {
    // The failed attempts' reason, while the operation is still this upload's.
    std::string requestError;
    if (mUpload && TovlinApp::Web()->IsActive(mUpload, mUploadSerial)) requestError = mUpload->lastError();
    // Cleared before the outcome is handled, because the CheckSend at the end may set both again
    // for the next batch.
    mUpload = nullptr;
    mIsSending = false;
    int code = 0;
    const bool answered = ParseAnswer(pData, code);
    if (!answered || code != 0) {
        HandOverFailed(answered            ? "the server refused it, errorCode " + std::to_string(code)
                           : pData.empty() ? (requestError.empty() ? std::string("the request failed") : requestError)
                                           : std::string("the answer has no numeric \"errorCode\""));
        return;
    }
    // Read before Acknowledge, which discards the sealed batch.
    const std::size_t taken = mJournal.sealed() ? mJournal.sealed()->events.size() : 0;
    mJournal.Acknowledge();
    mCurrentLimit = kDefaultLimit;
    if (mFailedHandOvers > 0)
        TLogger::Debug("ServerReporter: the statistics server took a batch again (" + std::to_string(taken) + " events) after " +
                       std::to_string(mFailedHandOvers) + " failed hand-overs");
    mFailedHandOvers = 0;
    // A backlog goes out batch after batch.
    CheckSend();
}

void ServerReporter::HandOverFailed(const std::string& pReason) {
    // Kept; handed over again three events later.
    mCurrentLimit += 3;
    if (mFailedHandOvers++ > 0) return;
    TLogger::Error("ServerReporter: the batch upload to " + mUrl + " failed (" + pReason + "); its " +
                   std::to_string(mJournal.sealed() ? mJournal.sealed()->events.size() : 0) +
                   " events stay stored and go again, under the same requestId, three events later; further failures are not logged until "
                   "the server takes a batch");
}

} // namespace Lorq::Module::Statistic
