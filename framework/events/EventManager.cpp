/*
 * Reports dispatch errors and manages the life of each event id's listener chain. mCenterPool owns
 * the chains, while mDirect holds plain pointers to those with small ids, so the two must change
 * together. DropId takes a chain out of both; one that is still being walked moves to mRetired,
 * and ReleaseRetired frees it after its walks have ended.
 */
#include "framework/events/EventManager.h"

#include "framework/base/ModuleEntry.h"

namespace Lorq {

void IEventChain::BadCall(int pId, const std::string& pWhat) {
    const std::string message = "Event " + std::to_string(pId) + " cannot be dispatched: " + pWhat + ".";
    TLogger::Error(message);
    throw std::invalid_argument(message);
}

void IEventChain::LogListenerFailure(int pId, const TvGameException& pError) {
    TLogger::Error("ZK__EVENT ERROR ID: " + std::to_string(pId));
    TLogger::LogEx(pError, "");
}

void IEventChain::RefuseListener(int pId, const IEventChain& pChain, const std::string& pRefused) {
    TLogger::Error("Event " + std::to_string(pId) + " refuses a listener: its listeners take " + pChain.ListenerSignature() +
                   ", the new one takes " + pRefused + ".");
}

std::string IEventChain::Name(const std::type_info& pType) { return ModuleEntry::TypeName(pType); }

std::string IEventChain::Describe(std::span<const std::any> pArgs) {
    std::string text = "(";
    for (size_t i = 0; i < pArgs.size(); ++i) {
        if (i > 0) text += ", ";
        text += pArgs[i].has_value() ? Name(pArgs[i].type()) : "empty";
    }
    return text + ")";
}

void EventManager::OnEvent(ModuleState pState) {
    // Other states keep the listeners. The loop below fetches the first id afresh each round
    // because DropId erases that entry.
    if (pState != ModuleState::Dispose) return;
    while (mCenterPool.Count() > 0) DropId(mCenterPool.begin()->first);
}

void EventManager::Remove(int pId, const DelegateKey& pKey) {
    std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
    if (!slot) return;
    (*slot)->Remove(pKey);
    // Dropping the empty chain also frees the id for listeners of another callback type.
    if ((*slot)->Count() == 0) DropId(pId);
}

void EventManager::Delete(int pId) {
    if (mCenterPool.ContainsKey(pId)) DropId(pId);
}

int EventManager::ListenerCount(int pId) const {
    const std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
    return slot ? (*slot)->Count() : 0;
}

IEventChain* EventManager::LookupHashed(int pId) {
    std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
    return slot ? slot->get() : nullptr;
}

void EventManager::ReleaseRetired() {
    std::erase_if(mRetired, [](const std::unique_ptr<IEventChain>& pChain) { return !pChain->walking(); });
}

void EventManager::Index(int pId, IEventChain* pChain) {
    if (pId < 0 || pId >= kDirectIds) return;
    // Id 5 on an empty table makes six entries; the unused ones stay null, which Lookup returns as
    // no chain.
    if (pId >= static_cast<int>(mDirect.size())) mDirect.resize(static_cast<size_t>(pId) + 1, nullptr);
    mDirect[pId] = pChain;
}

void EventManager::DropId(int pId) {
    std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
    if (!slot) return;
    // Ownership leaves the pool before the entry is erased; otherwise a listener that removes
    // itself would destroy the chain whose Invoke is still on the stack.
    std::unique_ptr<IEventChain> chain = std::move(*slot);
    mCenterPool.Remove(pId);
    Index(pId, nullptr);
    if (chain->walking()) mRetired.push_back(std::move(chain));
    ReleaseRetired();
}

} // namespace Lorq
