#pragma once
#include <functional>
#include <string>

#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"

namespace Lorq {

// One clip load and the callbacks waiting for it; pooled.
class SoundLoadObject {
public:
    using Callback = std::function<void(const std::string&)>;

    ExList<Callback> mLoadingCallbackList;
    std::string clipName;

    // A pooled record, emptied and named.
    static SoundLoadObject* Get(const std::string& pName);
    static void Release(SoundLoadObject* pObj);

    static ObjectPool<SoundLoadObject>& sPool();
};

} // namespace Lorq
