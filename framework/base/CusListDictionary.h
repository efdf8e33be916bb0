#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/TLogger.h"
#include "framework/base/TvGameException.h"

namespace Lorq {

namespace Detail {
// Text of a key or value for ToString: fmt when it can, a ToString() member, or the type's name.
template <class T>
std::string ToText(const T& pValue) {
    if constexpr (std::is_same_v<T, bool>) {
        return pValue ? "True" : "False";
    } else if constexpr (requires { pValue.ToString(); }) {
        return std::string(pValue.ToString());
    } else if constexpr (requires { pValue->ToString(); }) {
        return pValue ? std::string(pValue->ToString()) : std::string();
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", pValue);
    } else {
        return typeid(T).name();
    }
}
} // namespace Detail

// A map that also keeps its values in insertion order for indexed access. Dispose drops both
// containers; any later use other than Count raises "Dictionary is invalid.".
template <class K, class V>
class CusListDictionary {
public:
    using const_iterator = typename ExList<V>::const_iterator;

    explicit CusListDictionary(int pCapacity = 10)
        : mDic(std::make_unique<ExDictionary<K, V>>(pCapacity)), mList(std::make_unique<ExList<V>>(pCapacity)) {}

    bool Contains(const K& pKey) const { return Dic().ContainsKey(pKey); }

    // Adds a key, or replaces an existing key's value in the map and at its place in the list.
    void Add(const K& pKey, V pValue) {
        ExDictionary<K, V>& dic = Dic();
        ExList<V>& list = List();
        if (V* old = dic.Find(pKey)) {
            const int index = list.IndexOf(*old);
            if (index >= 0) list[index] = pValue;
            *old = std::move(pValue);
            return;
        }
        list.Add(pValue);
        dic.Add(pKey, std::move(pValue));
        ++mCount;
    }
    // The key indexer's set.
    void Set(const K& pKey, V pValue) { Add(pKey, std::move(pValue)); }
    // The key indexer's get: a missing key is misuse.
    const V& operator[](const K& pKey) const { return Dic().At(pKey); }
    // The position indexer: an index outside 0 … Count − 1 is misuse.
    const V& At(int pIndex) const { return List()[pIndex]; }

    void Remove(const K& pKey) {
        ExDictionary<K, V>& dic = Dic();
        V* value = dic.Find(pKey);
        if (!value) return;
        List().Remove(*value);
        dic.Remove(pKey);
        --mCount;
    }

    V GetByKey(const K& pKey) const {
        const V* value = Dic().Find(pKey);
        return value ? *value : V{};
    }
    bool TryGetValue(const K& pKey, V& pValue) const { return Dic().TryGetValue(pKey, pValue); }
    int GetIndexByKey(const K& pKey) const {
        const V* value = Dic().Find(pKey);
        return value ? List().IndexOf(*value) : -1;
    }
    V GetByIndex(int pIndex) const {
        const ExList<V>& list = List();
        return pIndex >= 0 && pIndex < list.Count() ? list[pIndex] : V{};
    }

    int Count() const { return mCount; }

    void Clear() {
        Dic().Clear();
        List().Clear();
        mCount = 0;
    }
    void Dispose() {
        mDic.reset();
        mList.reset();
        mCount = 0;
    }

    ExList<V>& GetList() { return List(); }
    ExDictionary<K, V>& GetDic() { return Dic(); }

    std::string ToString() const {
        std::string text = "[Dict]\n";
        for (const auto& entry : Dic()) text += "[" + Detail::ToText(entry.first) + "-" + Detail::ToText(entry.second) + "]";
        text += "\n[List]\n";
        for (const V& value : List()) text += "[" + Detail::ToText(value) + "]";
        text += "\n";
        return text;
    }

    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }

private:
    ExDictionary<K, V>& Dic() const {
        if (!mDic) throw TvGameException("Dictionary is invalid.");
        return *mDic;
    }
    ExList<V>& List() const {
        if (!mList) throw TvGameException("Dictionary is invalid.");
        return *mList;
    }

    std::unique_ptr<ExDictionary<K, V>> mDic;
    std::unique_ptr<ExList<V>> mList;
    int mCount = 0;
};

} // namespace Lorq
