#pragma once
#include <functional>
#include <optional>
#include <string>

#include "framework/base/ExDictionary.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/TvGameModule.h"
#include "framework/events/TvGameAction.h"
#include "framework/scheduling/TaskBase.h"

namespace Lorq {

// Content of a whole-file read; std::nullopt when it could not be read.
using IoContent = std::optional<std::string>;
using IoCallback = std::function<void(const IoContent&)>;

// One pending read and everyone waiting for it.
class IoData {
public:
    static IoData* Get();
    static void Release(IoData* pData);

    IoData* AddCallback(IoCallback pCallback);
    IoData* SetPath(std::string pPath);
    void SetContent(IoContent pContent) { mContent = std::move(pContent); }
    void InvokeCallback();
    void Init() {}
    void Dispose();

    const std::string& path() const { return mPath; }
    const IoContent& content() const { return mContent; }

private:
    static ObjectPool<IoData>& sPool();

    std::string mPath;
    IoContent mContent;
    TvGameAction<const IoContent&> mComplete;
};

// Reads one file in a task: a web URL through the web module, any other path from the file
// system with up to three attempts 10 frames apart.
class IoReadTask : public TaskBase {
public:
    IoReadTask* BindData(IoData* pData);
    const std::string& path() const;

    void TaskOnStart() override;
    void Clear() override;

    void ReadFile();
    void ReadFileText();
    void RequestFileText();
    void WebComplete(const std::string& pText);
    void CheckComplete();

private:
    // The data goes back to its pool when the module forgets its reads; then it is not ours.
    bool OwnsData() const;

    bool mHasError = false;
    IoData* mData = nullptr;
    std::string mPath;
};

// Whole-file text reads on the main thread, answered through callbacks in a later frame;
// concurrent reads of one path share one read.
class IoManager : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override;

    void Read(const std::string& pPath, IoCallback pCallback);
    void TaskComplete(TaskBase* pTask);

    int pendingCount() const { return mReading.Count(); }

    // Whether a path is read through the web module rather than the file system.
    static bool IsWebPath(const std::string& pPath);

private:
    ExDictionary<std::string, IoData*> mReading;
};

} // namespace Lorq
