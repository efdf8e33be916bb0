#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "framework/base/IReference.h"
#include "framework/base/ReferenceCollection.h"

namespace Lorq {

// Process-wide pools of IReference objects, one ReferenceCollection per exact type, created on
// first use. The type map is locked; one type's objects are taken and returned on one thread.
//
// Ownership: idle objects belong to their collection. Get hands out a raw pointer that the caller
// owns until Release; ClearAll and Clear delete only idle objects. An object in use during ClearAll
// stays valid and its later Release puts it in the type's new collection. Objects still in use
// when the process ends are the caller's to delete.
class ReferencePool {
public:
    template <class T>
    requires std::is_base_of_v<IReference, T>
    static T* Get() { return GetReferenceCollection<T>()->template Get<T>(); }
    static IReference* Get(std::type_index pType);
    // A fresh or idle object of the same run-time type as pReference.
    static IReference* Get(const IReference* pReference);

    static void Release(IReference* pReference);

    template <class T>
    requires std::is_base_of_v<IReference, T>
    static std::shared_ptr<ReferenceCollection> GetReferenceCollection() { return Collection(typeid(T), &Create<T>); }
    static std::shared_ptr<ReferenceCollection> GetReferenceCollection(std::type_index pType);

    // The stack of idle objects of a type; valid until that type's collection is dropped.
    template <class T>
    requires std::is_base_of_v<IReference, T>
    static const ReferenceCollection::Stack& GetPool() { return GetReferenceCollection<T>()->GetPool(); }
    static const ReferenceCollection::Stack& GetPool(std::type_index pType);
    static const ReferenceCollection::Stack& GetPool(const IReference* pReference);

    // Makes Get(type) able to create T before any Get<T>() ran.
    template <class T>
    requires std::is_base_of_v<IReference, T>
    static void Register() { RegisterFactory(typeid(T), &Create<T>); }

    template <class T>
    requires std::is_base_of_v<IReference, T>
    static void Clear() { ClearOne(typeid(T)); }
    static void Clear(std::type_index pType);
    static void Clear(const IReference* pReference);
    static void ClearOne(std::type_index pType);
    // Clears every collection and drops them all; the module registry calls it on Dispose.
    static void ClearAll();

    // Number of collections.
    static int count();

private:
    template <class T>
    static IReference* Create() {
        return new T();
    }
    static std::shared_ptr<ReferenceCollection> Collection(std::type_index pType, ReferenceCollection::Factory pFactory);
    static void RegisterFactory(std::type_index pType, ReferenceCollection::Factory pFactory);
};

} // namespace Lorq
