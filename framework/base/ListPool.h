#pragma once
#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"

namespace Lorq {

// Reusable ExList<T>s: a released list is emptied (its capacity kept). Not locked.
// Ownership as ObjectPool: the caller owns a list from Get until Release.
template <class T>
class ListPool {
public:
    static ExList<T>* Get() { return sListPool().Get(); }
    static void Release(ExList<T>* pToRelease) { sListPool().Release(pToRelease); }

private:
    // Never destroyed, so lists released from other statics' destructors at exit are safe.
    static ObjectPool<ExList<T>>& sListPool() {
        static auto* pool = new ObjectPool<ExList<T>>(nullptr, [](ExList<T>* pList) { pList->Clear(); });
        return *pool;
    }
};

} // namespace Lorq
