/*
 * Moves events from Report into the batch, then to the file, then to the upload. While mIsSending
 * is up, Report puts events on the wait list instead; SendEventCallback settles the batch, lowers
 * the flag and merges the waiters. The flag is static and so shared between reporters, while the
 * batch and the wait list belong to one reporter. Init should run before the first Report, since
 * it replaces the batch in memory.
 */
#include "framework/statistics/ServerReporter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>

#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/json/JsonError.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/SaveFileWriter.h"
#include "framework/update/WebRequestManager.h"

namespace Lorq::Module::Statistic {

bool ServerReporter::ParseAnswer(std::string_view pData, int& pCode) {
    auto doc = nlohmann::json::parse(pData, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto it = doc.find("errorCode");
    if (it == doc.end()) return false;
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        pCode = static_cast<int>(v);
        return true;
    }
    if (!it->is_string()) return false;
    const std::string text = it->get<std::string>();
    int code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be one number: "0" and "-5" pass, "12a" stops before the end and fails,
    // and a value too large for int sets ec. pCode is left unchanged on failure.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    pCode = code;
    return true;
}

ServerReporter::ServerReporter() : mSelf(std::make_shared<ServerReporter*>(this)) {}

ServerReporter::~ServerReporter() { *mSelf = nullptr; }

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
    const std::string path = logPath();
    mMainData = ServerEventData::Create();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text, error;
    if (!Eng::AtomicFile::ReadAll(path, text, error)) {
        TLogger::Error("ServerReporter: cannot read " + path + ": " + error);
        return;
    }
    // An accepted upload leaves an empty file, which counts as no batch; a written batch holds the
    // full header and is far longer than 10 characters.
    if (text.size() <= 10) return;
    ServerEventData stored;
    if (ParseBatchFile(text, stored, error)) {
        // The stored header comes along with the events; AddEvent later renews just appsflyerId
        // and natural.
        mMainData = std::move(stored);
        return;
    }
    // Kept for a look; the next event starts a fresh file.
    std::string moveError;
    const std::string aside = Eng::AtomicFile::MoveAside(path, moveError);
    TLogger::Error("ServerReporter: the batch file " + path + " is unreadable (" + error + "), moved aside to " +
                   (aside.empty() ? "nowhere: " + moveError : aside) + "; a new batch starts");
}

void ServerReporter::Dispose() {
    if (mWriter) mWriter->WaitIdle();  // the last batch reaches the disk
    // An upload still out answers nobody; the next reporter must not wait for it.
    if (mUpload) mIsSending = false;
    *mSelf = nullptr;
}

void ServerReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Server)) return;
    // Must run before the flag is tested: a lost upload would otherwise leave mIsSending up, and
    // events would pile up in the wait list.
    CheckLostUpload();
    if (mIsSending) {
        mWaitList.push_back(pArgs);
        return;
    }
    mMainData.AddEvent(pArgs);
    WriteEventToFile(mMainData.GetSendStr());
    CheckSend();
}

void ServerReporter::CheckSend() {
    if (mUrl.empty()) return;
    // With a limit of 20, the 20th event starts the upload. GetSendStr draws a new id, so the
    // uploaded requestId differs from the one just saved.
    if (static_cast<int>(mMainData.events.size()) < mCurrentLimit) return;
    mIsSending = true;
    Upload(mMainData.GetSendStr());
}

void ServerReporter::Upload(const std::string& pText) {
    WebRequestManager* web = TovlinApp::Web();
    // The request can outlive the reporter. Locking fails once the reporter is destroyed, and the
    // pointer inside is null after Dispose, so a late answer does not reach a dead reporter.
    std::weak_ptr<ServerReporter*> self = mSelf;
    mUpload = web->Request(mUrl)
                  ->SetBody(pText)
                  ->SetHeader(std::map<std::string, std::string>{{"Content-Type", "application/json"}})
                  ->SetTimeOut(kUploadTimeOut)
                  ->OnComplete([self](const std::string& pAnswer) {
                      auto alive = self.lock();
                      if (alive && *alive) {
                          (*alive)->SendEventCallback(pAnswer);
                      } else {
                          mIsSending = false;
                      }
                  });
    mUploadSerial = mUpload->serial();
}

void ServerReporter::CheckLostUpload() {
    if (!mIsSending || !mUpload) return;
    if (TovlinApp::Web()->IsActive(mUpload, mUploadSerial)) return;
    TLogger::Error("ServerReporter: the upload ended without an answer; the batch is kept");
    // An empty answer cannot be parsed, so this takes the refusal path and the batch stays.
    SendEventCallback("");
}

void ServerReporter::SendEventCallback(const std::string& pData) {
    mUpload = nullptr;
    int code = 0;
    const bool answered = ParseAnswer(pData, code);
    try {
        // A refusal at a limit of 20 raises it to 23, a second one to 26; success returns it to
        // 20.
        if (!answered || code != 0) {
            // Kept; handed over again three events later.
            mCurrentLimit += 3;
            TLogger::Error(answered ? "ServerReporter: the server refused the batch, errorCode " + std::to_string(code)
                                    : "ServerReporter: no usable answer to the batch upload (" +
                                          (pData.empty() ? std::string("request failed") : "no numeric \"errorCode\"") + ")");
        } else {
            WriteEventToFile("");
            mMainData.events.clear();
            mCurrentLimit = kDefaultLimit;
        }
    } catch (...) {
        // Lowered before logging, so a throw from the logger cannot leave later events waiting.
        mIsSending = false;
        TLogger::LogEx(std::current_exception(), "ServerReporter: ");
    }
    mIsSending = false;
    if (mWaitList.empty()) return;
    std::vector<EventerArgs> waiting = std::move(mWaitList);
    mWaitList.clear();
    // Waiters join together and are saved in one write. Sending is not checked here, so a batch
    // already at the limit goes out with the next Report or CheckSend.
    for (const EventerArgs& args : waiting) mMainData.AddEvent(args);
    WriteEventToFile(mMainData.GetSendStr());
}

void ServerReporter::WriteEventToFile(const std::string& pText) {
    if (!mWriter || mWriter->path() != logPath()) mWriter = SaveFileWriter::ForPath(logPath());
    mWriter->MarkChanged();
    mWriter->WriteInWorker(pText);
}

} // namespace Lorq::Module::Statistic
