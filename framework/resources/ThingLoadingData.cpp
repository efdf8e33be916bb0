/*
 * Gathers the callback sets that wait for one load and passes the result to each, or hands the
 * sets over to a caller that wants to give each a different object.
 */
#include "framework/resources/ThingLoadingData.h"

#include "framework/base/ListPool.h"
#include "framework/base/ReferencePool.h"

namespace Lorq {

void ThingLoadingData::Born() {
    moduleName.clear();
    prefabName.clear();
}

void ThingLoadingData::Clear() {
    // Sets still held here are released without their callbacks being run.
    for (ThingCallbackData* data : callbacks) ThingCallbackData::Release(data);
    callbacks.Clear();
}

ThingLoadingData* ThingLoadingData::Get() { return ReferencePool::Get<ThingLoadingData>(); }

void ThingLoadingData::Release(ThingLoadingData* pData) {
    if (pData) ReferencePool::Release(pData);
}

void ThingLoadingData::AddCallbackData(ThingCallbackData* pData) {
    // A set listed twice would be invoked again after it had already released itself.
    if (pData && !callbacks.Contains(pData)) callbacks.Add(pData);
}

void ThingLoadingData::InvokeCallback(const std::shared_ptr<Eng::Object>& pObj) {
    // Taken out first: a callback may start a new request that reuses a released set.
    ExList<ThingCallbackData*>* waiting = ListPool<ThingCallbackData*>::Get();
    TakeCallbacks(*waiting);
    for (ThingCallbackData* data : *waiting) data->InvokeCallback(pObj);
    ListPool<ThingCallbackData*>::Release(waiting);
}

void ThingLoadingData::TakeCallbacks(ExList<ThingCallbackData*>& pOut) {
    pOut.AddRange(callbacks);
    // Forgotten here so that a later Clear does not release sets the caller now owns.
    callbacks.Clear();
}

} // namespace Lorq
