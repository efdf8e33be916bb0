/*
 * Lends load records from one shared pool and empties them on the way out and back, so no
 * callback, nor anything it captured, stays behind in a pooled record.
 */
#include "framework/sound/SoundLoadObject.h"

namespace Lorq {

ObjectPool<SoundLoadObject>& SoundLoadObject::sPool() {
    static auto* pool = new ObjectPool<SoundLoadObject>(); // never destroyed: records may come back at exit
    return *pool;
}

SoundLoadObject* SoundLoadObject::Get(const std::string& pName) {
    SoundLoadObject* obj = sPool().Get();
    obj->mLoadingCallbackList.Clear();
    obj->clipName = pName;
    return obj;
}

void SoundLoadObject::Release(SoundLoadObject* pObj) {
    if (!pObj) return;
    pObj->mLoadingCallbackList.Clear();
    pObj->clipName.clear();
    sPool().Release(pObj);
}

} // namespace Lorq
