#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/ui/BUController.h"

namespace Lorq {

// The controller cache: one controller per window class, keyed by the class's own unqualified
// name ("BoomController"), from its first request until its close completes.
class WindowFactoryHelper {
public:
    using Cache = ExDictionary<std::string, std::shared_ptr<BUController>>;

    // The window class's cache key.
    template <class T>
    static const std::string& NameOf() {
        static const std::string sName = UnqualifiedName(typeid(T));
        return sName;
    }

    // The cached controller of T, created if absent; null when another class holds T's name.
    template <class T>
    requires std::is_base_of_v<BUController, T>
    static T* Get() {
        const std::string& key = NameOf<T>();
        if (auto* found = sCacheUIObj.Find(key)) return dynamic_cast<T*>(found->get());
        auto created = std::make_shared<T>();
        T* raw = created.get();
        sCacheUIObj.Add(key, created);
        raw->OnBorn(key);
        if (auto factory = raw->agentType()) raw->agent = factory();
        return raw;
    }
    // The cached controller of T or null; never creates one.
    template <class T>
    static T* Find() {
        auto* found = sCacheUIObj.Find(NameOf<T>());
        return found ? dynamic_cast<T*>(found->get()) : nullptr;
    }
    static BUController* Find(const std::string& pName);

    template <class T>
    static void Remove() {
        Remove(NameOf<T>());
    }
    static void Remove(const std::string& pName);
    static void Remove(BUController* pUiObj);
    // Takes the controller out of the cache and hands over its ownership (null when not cached).
    static std::shared_ptr<BUController> Take(const std::string& pName);

    // Every cached controller with pUiObj's module, in cache order (pUiObj included when cached).
    static ExList<BUController*> FindModules(BUController* pUiObj);
    static void RemoveModules(BUController* pUiObj);
    static void DisposeObj(BUController* pUiObj);
    // OnUIDispose on every cached controller, then an empty cache.
    static void Clear();

    static const Cache& cacheObjs() { return sCacheUIObj; }

    static std::string UnqualifiedName(const std::type_info& pType);

private:
    static inline Cache sCacheUIObj;
};

} // namespace Lorq
