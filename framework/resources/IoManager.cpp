/*
 * Runs whole-file reads as tasks and lets callers asking for the same path share one of them. Read
 * files an IoData under the path in mReading and starts a task; the task stores the content in
 * that IoData and finishes, and TaskComplete passes it to the waiting callbacks and returns it to
 * the pool. A task can outlive its entry in mReading, so it keeps its own copy of the path and
 * asks OwnsData before writing.
 */
#include "framework/resources/IoManager.h"

#include <strings.h>

#include "engine/base/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/ModuleEntry.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/ITimerData.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

// IoData

ObjectPool<IoData>& IoData::sPool() {
    static ObjectPool<IoData> sInstance(nullptr, [](IoData* pData) { pData->Dispose(); });
    return sInstance;
}

IoData* IoData::Get() { return sPool().Get(); }
void IoData::Release(IoData* pData) { sPool().Release(pData); }

IoData* IoData::AddCallback(IoCallback pCallback) {
    if (pCallback) mComplete.Add(std::move(pCallback));
    return this;
}

IoData* IoData::SetPath(std::string pPath) {
    mPath = std::move(pPath);
    return this;
}

void IoData::InvokeCallback() {
    // Each callback on its own: one that throws does not keep the content from the others.
    mComplete.Invoke(mContent);
}

void IoData::Dispose() {
    // With the path empty, OwnsData turns false for a task that still points at this object, so
    // its late result is not written here.
    mPath.clear();
    mContent.reset();
    mComplete.Clear();
}

// IoReadTask

IoReadTask* IoReadTask::BindData(IoData* pData) {
    mData = pData;
    mPath = pData->path();
    return this;
}

const std::string& IoReadTask::path() const { return mPath; }

void IoReadTask::Clear() {
    TaskBase::Clear();
    mHasError = false;
    mData = nullptr;
    mPath.clear();
    mRequest = nullptr;
}

void IoReadTask::TaskOnStart() { ReadFile(); }

bool IoReadTask::OwnsData() const { return mData && mData->path() == mPath; }

void IoReadTask::ReadFile() {
    if (IoManager::IsWebPath(mPath)) RequestFileText();
    else ReadFileText();
}

void IoReadTask::ReadFileText() {
    std::string text, error;
    if (Eng::AtomicFile::ReadAll(mPath, text, error)) {
        // Content is set only on success; after a failed read it stays std::nullopt, which is what
        // the callbacks then receive.
        if (OwnsData()) mData->SetContent(std::move(text));
    } else {
        mHasError = true;
        TLogger::Error("IoManager: cannot read " + mPath + ": " + error);
    }
    CheckComplete();
}

void IoReadTask::RequestFileText() {
    mRequest = Eng::HttpRequest::Get(mPath);
    mRequest->Send();
}

void IoReadTask::TaskOnUpdate() {
    if (!mRequest) return;
    Eng::HttpClient::Poll();
    if (!mRequest->isDone()) return;
    // Moved out first, so mRequest is already null when the task finishes or waits for a retry,
    // and later updates return at the top.
    const std::shared_ptr<Eng::HttpRequest> request = std::move(mRequest);
    if (request->result() == Eng::HttpRequest::Result::Success) {
        WebComplete(request->text());
        return;
    }
    mHasError = true;
    TLogger::Error("IoManager: cannot read " + mPath + ": " + request->error());
    CheckComplete();
}

void IoReadTask::WebComplete(const std::string& pText) {
    if (OwnsData()) mData->SetContent(pText);
    FinishTask();
}

void IoReadTask::CheckComplete() {
    if (!mHasError) {
        FinishTask();
        return;
    }
    // Reset so the next attempt is judged on its own result. Failed web requests and failed file
    // reads both arrive here.
    mHasError = false;
    if (status != TaskStatus::Running) return;
    const int id = taskId;
    TovlinApp::Timer()->WaitUpdate(10, [this, id] {
        // The task may have been cancelled and pooled meanwhile.
        if (taskId == id && status == TaskStatus::Running) RepeatTask();
    });
}

// IoManager

bool IoManager::IsWebPath(const std::string& pPath) {
    return ::strncasecmp(pPath.c_str(), "http://", 7) == 0 || ::strncasecmp(pPath.c_str(), "https://", 8) == 0;
}

void IoManager::OnEvent(ModuleState pState) {
    if (pState != ModuleState::Dispose) return;
    // Waiting callbacks are dropped without an answer. Tasks still running find no entry in
    // TaskComplete and stop there.
    for (auto& [path, data] : mReading) IoData::Release(data);
    mReading.Clear();
}

void IoManager::Read(const std::string& pPath, IoCallback pCallback) {
    if (IoData** pending = mReading.Find(pPath)) {
        (*pending)->AddCallback(std::move(pCallback));
        return;
    }
    IoData* data = IoData::Get();
    data->SetPath(pPath)->AddCallback(std::move(pCallback));
    mReading.Add(pPath, data);
    IoReadTask* task = ModuleHub::Task()->Create<IoReadTask>();
    task->BindData(data);
    // Looked up when the task ends: a reset may have replaced this module meanwhile.
    task->OnFinish([](TaskBase* pTask) {
        if (TvGameModule* io = ModuleEntry::FindModule<IoManager>()) static_cast<IoManager*>(io)->TaskComplete(pTask);
    });
}

void IoManager::TaskComplete(TaskBase* pTask) {
    auto* task = static_cast<IoReadTask*>(pTask);
    IoData* data = nullptr;
    if (!mReading.TryGetValue(task->path(), data)) return;
    // Removed before the callbacks run: one that reads the same path again then starts a new read
    // instead of joining data about to be released, and a Dispose raised by a callback cannot
    // release this data a second time.
    mReading.Remove(task->path());
    try {
        data->InvokeCallback();
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "");
    }
    IoData::Release(data);
}

} // namespace Lorq
