#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/base/ExList.h"
#include "framework/base/IReference.h"
#include "framework/resources/ThingCallbackData.h"

namespace Lorq {

// One pending thing load, pooled: the requests waiting for it, each with its own callback set,
// so that every waiting request of a scene object can be given an instance of its own.
class ThingLoadingData : public IReference {
public:
    std::string moduleName;
    std::string prefabName;
    ExList<ThingCallbackData*> callbacks;

    void Born() override;
    void Clear() override;

    static ThingLoadingData* Get();
    static void Release(ThingLoadingData* pData);

    // Keeps pData (one request's set) until the load is answered.
    void AddCallbackData(ThingCallbackData* pData);
    // Every waiting set receives pObj; the sets release themselves.
    void InvokeCallback(const std::shared_ptr<Eng::Object>& pObj);
    // Hands the waiting sets to the caller (who invokes or releases them) and forgets them.
    void TakeCallbacks(ExList<ThingCallbackData*>& pOut);
};

} // namespace Lorq
