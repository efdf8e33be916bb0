#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/base/IReference.h"
#include "framework/base/IdleSet.h"
#include "framework/base/TLogger.h"

namespace Lorq {

// The pool of one IReference type: a stack of idle objects, last returned on top.
//
// Ownership: the collection owns its idle objects. Get hands an object out as a raw pointer and
// the caller owns it until it gives it back with Release; Clear deletes only idle objects, so an
// object in use stays valid and, when released later, simply joins the (now emptied) stack.
class ReferenceCollection {
public:
    using Factory = IReference* (*)();
    using Stack = std::vector<std::unique_ptr<IReference>>;

    explicit ReferenceCollection(std::type_index pReferenceType, Factory pFactory = nullptr);
    ReferenceCollection(const ReferenceCollection&) = delete;
    ReferenceCollection& operator=(const ReferenceCollection&) = delete;

    template <class T>
    requires std::is_base_of_v<IReference, T> T* Get() {
        if (std::type_index(typeid(T)) != mReferenceType) TLogger::ToEx("Type is invalid.");
        if (!mFactory) mFactory = [] { return static_cast<IReference*>(new T()); };
        return static_cast<T*>(Get());
    }
    IReference* Get();
    void Release(IReference* pElement);
    void Clear();
    const Stack& GetPool() const { return mStack; }

    std::type_index referenceType() const { return mReferenceType; }
    // Objects created since the last Clear.
    int countAll() const { return mCountAll; }
    int countInactive() const { return static_cast<int>(mStack.size()); }
    int countActive() const { return mCountAll - countInactive(); }

    void SetFactory(Factory pFactory) {
        if (!mFactory) mFactory = pFactory;
    }

private:
    Stack mStack;
    // The idle objects again, to refuse a second release of an object already on the stack: two
    // stack entries would hand the same object to two owners and delete it twice.
    IdleSet<IReference> mIdle;
    std::type_index mReferenceType;
    Factory mFactory;
    int mCountAll = 0;
};

} // namespace Lorq
