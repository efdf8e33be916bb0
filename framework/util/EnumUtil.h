#pragma once
#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Lorq {

// Members of an enumeration, for EnumUtil. Specialise next to the enumeration:
//   template <> struct EnumMembers<AdType> {
//       static constexpr std::array<std::pair<AdType, std::string_view>, 2> kAll{{{AdType::Inter, "Inter"}, ...}};
//   };
template <class T>
struct EnumMembers;

// Walks every member of an enumeration in ascending value order (the unsigned order of the
// underlying number), or the reverse.
template <class T>
requires std::is_enum_v<T>
class EnumUtil {
public:
    template <class F>
    static void ForEach(F&& pEach) {
        for (const auto& member : Sorted()) pEach(member.first);
    }
    template <class F>
    static void ForEachBack(F&& pEach) {
        const auto sorted = Sorted();
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) pEach(it->first);
    }
    // Member names, in ForEach's order.
    template <class F>
    static void ForEachKey(F&& pEach) {
        for (const auto& member : Sorted()) pEach(std::string(member.second));
    }

private:
    static auto Sorted() {
        auto all = EnumMembers<T>::kAll;
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return static_cast<U>(a.first) < static_cast<U>(b.first); });
        return all;
    }
};

} // namespace Lorq
