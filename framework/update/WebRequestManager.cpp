#include "framework/update/WebRequestManager.h"

#include "engine/net/HttpClient.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

WebRequestManager::WebRequestManager()
    : mOperationPool([](WebRequestOperation* pOp) { pOp->Init(); }, [](WebRequestOperation* pOp) { pOp->Dispose(); }) {
    mWalk.reserve(16);
    mCancelled.reserve(16);
}

WebRequestManager::~WebRequestManager() {
    // Operations still out (never cancelled nor finished) belong to no pool any more.
    for (WebRequestOperation* op : mAllData) {
        op->Dispose();
        delete op;
    }
}

void WebRequestManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        mDisposed = false;
        TovlinApp::Mono()->update().Add(this, &WebRequestManager::WebReqeustUpdate);
    } else if (pState == ModuleState::Dispose) {
        TovlinApp::Mono()->update().Remove(this, &WebRequestManager::WebReqeustUpdate);
        ClearRequest();
        mWillDel.Clear();
        // Objects a running pass still points at are deleted with the module, not now.
        if (!mInPass) mOperationPool.Clear();
        // Set last, and read by a pass that may be running above this call: it stops walking once
        // the flag is up.
        mDisposed = true;
    }
}

// The operation stays in Prepare until a later pass, so the caller can chain its setters on the
// returned pointer first.
WebRequestOperation* WebRequestManager::Request(std::string pUrl) {
    WebRequestOperation* op = mOperationPool.Get();
    op->SetUrl(std::move(pUrl));
    AddOperation(op);
    return op;
}

// Null and already inactive operations are ignored, so cancelling twice does not release to the
// pool twice.
void WebRequestManager::CancelRequest(WebRequestOperation* pOperation) {
    if (!pOperation || !pOperation->mActive) return;
    RemoveOperation(pOperation);
    if (mInPass) {
        // The pass may be inside this operation's own callback: recycle it when the pass ends.
        pOperation->DisposeRequest();
        mCancelled.push_back(pOperation);
    } else {
        mOperationPool.Release(pOperation);
    }
}

void WebRequestManager::CancelRequest(WebRequestOperation* pOperation, std::uint64_t pSerial) {
    if (IsActive(pOperation, pSerial)) CancelRequest(pOperation);
}

bool WebRequestManager::IsActive(const WebRequestOperation* pOperation, std::uint64_t pSerial) const {
    return pOperation && pOperation->mActive && pOperation->serial() == pSerial;
}

void WebRequestManager::AddOperation(WebRequestOperation* pOperation) {
    pOperation->mActive = true;
    mAllData.Add(pOperation);
    ++mRequestCount;
}

// The count drops only when the list really held the operation, which keeps it equal to the list's
// length.
void WebRequestManager::RemoveOperation(WebRequestOperation* pOperation) {
    if (mAllData.Remove(pOperation)) --mRequestCount;
    pOperation->mActive = false;
}

void WebRequestManager::WebReqeustUpdate() {
    if (mRequestCount == 0) return;
    Eng::HttpClient::Poll();
    mWillDel.Clear();
    mWalk.clear();
    for (WebRequestOperation* op : mAllData) mWalk.emplace_back(op, op->serial());

    mInPass = true;
    for (auto [op, serial] : mWalk) {
        if (mDisposed) break;
        if (!op->mActive || op->serial() != serial) continue;
        switch (op->state) {
            case WebRequestState::Complate: mWillDel.Add(op); break;
            case WebRequestState::Requesting: op->OperationUpdate(); break;
            case WebRequestState::Prepare:
                if (!op->IsRetryDue()) break;
                op->state = WebRequestState::Requesting;
                op->RequestAgain();
                break;
        }
    }
    mInPass = false;
    if (mDisposed) {
        mCancelled.clear();
        return;
    }
    for (WebRequestOperation* op : mWillDel)
        if (op->mActive) Release(op);
    mWillDel.Clear();
    for (WebRequestOperation* op : mCancelled) mOperationPool.Release(op);
    mCancelled.clear();
}

void WebRequestManager::Release(WebRequestOperation* pOperation) {
    RemoveOperation(pOperation);
    mOperationPool.Release(pOperation);
}

void WebRequestManager::ClearRequest() {
    while (mAllData.Count() > 0) Release(mAllData.GetLast());
    for (WebRequestOperation* op : mCancelled) mOperationPool.Release(op);
    mCancelled.clear();
    mRequestCount = 0;
}

} // namespace Lorq
