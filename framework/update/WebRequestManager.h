#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/TvGameModule.h"
#include "framework/update/WebRequestOperation.h"

namespace Lorq {

// Every HTTP exchange of the framework. Request() hands out a pooled operation; the module starts
// it at its next per-frame pass, polls it every frame, retries failed attempts after a growing,
// jittered delay (WebRequestOperation::SetRetryDelay) until the attempts are used up, calls exactly one completion callback and recycles the operation a pass
// later. Callbacks may request, cancel or reset the module while the pass runs.
// Main thread only.
class WebRequestManager : public TvGameModule {
public:
    WebRequestManager();
    ~WebRequestManager() override;

    void OnEvent(ModuleState pState) override;

    WebRequestOperation* Request(std::string pUrl);
    // Removes and recycles the operation without calling any callback.
    void CancelRequest(WebRequestOperation* pOperation);
    // Cancels only when pOperation still carries pSerial, i.e. still belongs to the caller.
    void CancelRequest(WebRequestOperation* pOperation, std::uint64_t pSerial);
    bool IsActive(const WebRequestOperation* pOperation, std::uint64_t pSerial) const;

    void AddOperation(WebRequestOperation* pOperation);
    void RemoveOperation(WebRequestOperation* pOperation);

    int requestCount() const { return mRequestCount; }

private:
    void WebReqeustUpdate();
    void ClearRequest();
    void Release(WebRequestOperation* pOperation);

    ObjectPool<WebRequestOperation> mOperationPool;
    ExList<WebRequestOperation*> mAllData;
    ExList<WebRequestOperation*> mWillDel;
    int mRequestCount = 0;

    // The pass walks a copy of the active list, so callbacks may change the list; an entry whose
    // serial changed was recycled meanwhile and is skipped.
    std::vector<std::pair<WebRequestOperation*, std::uint64_t>> mWalk;
    // Cancelled while the pass runs: recycled when it ends.
    std::vector<WebRequestOperation*> mCancelled;
    bool mInPass = false;
    bool mDisposed = false;
};

} // namespace Lorq
