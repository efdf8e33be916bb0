/*
 * Hands out pooled objects of one type and takes them back. Get runs Born on new and reused
 * objects alike, and Release runs Clear before storing one. The stack and the idle set change
 * together, which is what lets Release recognise an object it already holds.
 */
#include "framework/base/ReferenceCollection.h"

#include <string>

namespace Lorq {

ReferenceCollection::ReferenceCollection(std::type_index pReferenceType, Factory pFactory)
    : mReferenceType(pReferenceType), mFactory(pFactory) {}

IReference* ReferenceCollection::Get() {
    IReference* element = nullptr;
    if (mStack.empty()) {
        if (!mFactory)
            TLogger::ToEx(std::string("Type is invalid: no way to create ") + mReferenceType.name() +
                          "; take it once with Get<T>() or ReferencePool::Register<T>().");
        element = mFactory();
        ++mCountAll;
    } else {
        // The stack gives up ownership first, so pop_back destroys an empty pointer and not the
        // object.
        element = mStack.back().release();
        mStack.pop_back();
        mIdle.Erase(element);
    }
    element->Born();
    return element;
}

void ReferenceCollection::Release(IReference* pElement) {
    if (!pElement) TLogger::ToEx("Reference Is Invalid.");
    // Repeating the latest release returns silently; a repeat found deeper in the stack is logged
    // below.
    if (!mStack.empty() && mStack.back().get() == pElement) return;
    if (std::type_index(typeid(*pElement)) != mReferenceType) TLogger::ToEx("Type is invalid.");
    if (mIdle.Contains(pElement)) {
        TLogger::Warning(std::string("ReferenceCollection: ") + mReferenceType.name() + " released twice, ignored.");
        return;
    }
    pElement->Clear();
    mStack.emplace_back(pElement);
    // Found again: the release step may have returned other objects to this pool.
    mIdle.Insert(pElement);
}

void ReferenceCollection::Clear() {
    mIdle.Clear();
    mStack.clear();
    mCountAll = 0;
}

} // namespace Lorq
