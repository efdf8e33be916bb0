#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"

// Serialisation of plain data objects: members are written in declaration order and read
// tolerantly (missing members keep their value, unknown members are ignored). A struct declares
// its fields next to it, in its own namespace:
//
//     struct Player { int best = 0; std::string name; std::vector<int> days; };
//     ENG_JSON_FIELDS(Player, best, name, days)
//
//     struct Vip : Player { int level = 0; };
//     ENG_JSON_FIELDS_DERIVED(Vip, Player, level)   // base fields first
//
// Such structs then work as nlohmann values too (nested members, lists and maps of them).
//
// Reading checks each number against its member before converting: a value that does not fit
// (1e19 into an int64, 2.5 into an int, 1e39 into a float) is an error of the document, never a
// silent truncation. Writing refuses a non-finite number, which JSON cannot carry back.
namespace Eng {

template <class T, class M>
struct JsonField {
    const char* name;
    M T::*member;
};

template <class T, class M>
constexpr JsonField<T, M> MakeJsonField(const char* pName, M T::*pMember) {
    return {pName, pMember};
}

template <class T>
struct JsonTag {};

template <class T>
concept JsonObject = requires {
    EngJsonFields(JsonTag<T>{});
};

using OrderedJson = nlohmann::ordered_json;

class Json {
public:
    // Documents from outside (saves, templates, scenes, manifests) may nest this deep and no
    // deeper, so nothing that walks them recursively can run out of stack.
    static constexpr int kMaxDepth = 200;

    // Parses outside text: malformed or too deeply nested text raises JsonError. nlohmann::json
    // (sorted keys) suits documents with many keys: ordered objects look keys up linearly.
    template <class J = OrderedJson>
    static J Parse(std::string_view pText) {
        if (int depth = NestingDepth(pText); depth > kMaxDepth)
            throw JsonError("nested " + std::to_string(depth) + " levels deep, more than " + std::to_string(kMaxDepth));
        J doc = J::parse(pText, nullptr, false);
        if (doc.is_discarded()) throw JsonError("malformed JSON text");
        return doc;
    }

    // The deepest nesting of arrays and objects in pText, strings skipped; no allocation, no recursion.
    static int NestingDepth(std::string_view pText) {
        int depth = 0, deepest = 0;
        bool inString = false, escaped = false;
        for (char c : pText) {
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                deepest = std::max(deepest, ++depth);
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return deepest;
    }

    // Raises JsonError unless pValue holds a number (or list or map of them) that a pOut-typed
    // value can hold exactly. Other kinds are left to nlohmann's own type checks.
    template <class M, class J>
    static void CheckFits(const J& pValue) {
        using V = std::remove_cv_t<M>;
        if constexpr (std::is_same_v<V, bool>) {
            return;
        } else if constexpr (std::is_integral_v<V>) {
            if (pValue.is_number_unsigned()) {
                if (!std::in_range<V>(pValue.template get<std::uint64_t>())) FailFit<V>(pValue);
            } else if (pValue.is_number_integer()) {
                if (!std::in_range<V>(pValue.template get<std::int64_t>())) FailFit<V>(pValue);
            } else if (pValue.is_number_float()) {
                // Integral values written in float form ("1e3") are read; fractions and overflow are not.
                const double d = pValue.template get<double>();
                constexpr double kLimit = static_cast<double>(std::numeric_limits<V>::max()) + 1.0; // a power of two
                if (!(std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<V>::min()) && d < kLimit)) FailFit<V>(pValue);
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            if (pValue.is_number_float()) {
                const double d = pValue.template get<double>();
                if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) FailFit<V>(pValue);
            }
        } else if constexpr (JsonObject<V> || std::is_convertible_v<V, std::string_view> || std::is_same_v<V, OrderedJson> ||
                             std::is_same_v<V, nlohmann::json>) {
            return; // objects check their members as they read them
        } else if constexpr (requires { typename V::mapped_type; }) {
            if (pValue.is_object())
                for (const auto& item : pValue) CheckFits<typename V::mapped_type>(item);
        } else if constexpr (requires { typename V::value_type; }) {
            if (pValue.is_array())
                for (const auto& item : pValue) CheckFits<typename V::value_type>(item);
        }
    }

    template <class T, class J>
    static void Write(J& pOut, const T& pValue) {
        pOut = J::object();
        std::apply([&](const auto&... f) { ((pOut[f.name] = pValue.*(f.member)), ...); }, EngJsonFields(JsonTag<T>{}));
    }

    template <class T, class J>
    static void Read(const J& pIn, T& pValue) {
        if (!pIn.is_object()) throw JsonError("expected an object, got " + std::string(pIn.type_name()));
        std::apply([&](const auto&... f) { (ReadMember(pIn, f.name, pValue.*(f.member)), ...); }, EngJsonFields(JsonTag<T>{}));
    }

    template <class T>
    static OrderedJson ToJson(const T& pValue) {
        return OrderedJson(pValue);
    }

    // Text of any value (indent < 0: one line). Invalid UTF-8 in strings becomes U+FFFD.
    // A non-finite number raises JsonError: it would be written as null and not read back.
    template <class T>
    static std::string ToText(const T& pValue, int pIndent = -1) {
        OrderedJson doc = ToJson(pValue);
        CheckFinite(doc);
        return doc.dump(pIndent, ' ', false, OrderedJson::error_handler_t::replace);
    }

    // Parses pText into pValue. Malformed or too deeply nested text, a member of the wrong kind
    // or a number that does not fit its member raises JsonError, and pValue may then be partly
    // filled: read into a fresh object.
    template <class T>
    static void FromText(std::string_view pText, T& pValue) {
        FromJson(Parse(pText), pValue);
    }

    template <class T>
    static void FromJson(const OrderedJson& pDoc, T& pValue) {
        CheckFits<T>(pDoc);
        try {
            pDoc.get_to(pValue);
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(e.what());
        }
    }

private:
    template <class V, class J>
    [[noreturn]] static void FailFit(const J& pValue) {
        const char* kind = std::is_floating_point_v<V> ? "a finite " : std::is_signed_v<V> ? "a signed " : "an unsigned ";
        throw JsonError("number " + pValue.dump() + " does not fit " + kind + std::to_string(sizeof(V) * 8) + "-bit " +
                        (std::is_floating_point_v<V> ? "float" : "integer"));
    }

    // Walks the document without recursion: it may be as deep as a caller built it.
    static void CheckFinite(const OrderedJson& pDoc) {
        std::vector<const OrderedJson*> todo{&pDoc};
        while (!todo.empty()) {
            const OrderedJson* v = todo.back();
            todo.pop_back();
            if (v->is_number_float() && !std::isfinite(v->get<double>())) throw JsonError("a non-finite number cannot be written as JSON");
            if (v->is_structured())
                for (const auto& child : *v) todo.push_back(&child);
        }
    }

    template <class J, class M>
    static void ReadMember(const J& pIn, const char* pName, M& pOut) {
        auto it = pIn.find(pName);
        if (it == pIn.end() || it->is_null()) return;
        try {
            CheckFits<M>(*it);
        } catch (const JsonError& e) {
            throw JsonError(std::string("member \"") + pName + "\": " + e.what());
        }
        try {
            it->get_to(pOut);
        } catch (const JsonError& e) {
            throw JsonError(std::string(pName) + "." + e.what());
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(std::string("member \"") + pName + "\": " + e.what());
        }
    }
};

} // namespace Eng

NLOHMANN_JSON_NAMESPACE_BEGIN
template <Eng::JsonObject T>
struct adl_serializer<T, void> {
    template <class J>
    static void to_json(J& pOut, const T& pValue) {
        Eng::Json::Write(pOut, pValue);
    }
    template <class J>
    static void from_json(const J& pIn, T& pValue) {
        Eng::Json::Read(pIn, pValue);
    }
};
NLOHMANN_JSON_NAMESPACE_END

#define ENG_JSON_PARENS ()
#define ENG_JSON_EXPAND(...) ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(__VA_ARGS__))))
#define ENG_JSON_EXPAND3(...) ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(__VA_ARGS__))))
#define ENG_JSON_EXPAND2(...) ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(__VA_ARGS__))))
#define ENG_JSON_EXPAND1(...) __VA_ARGS__
#define ENG_JSON_FIELD_LIST(T, ...) __VA_OPT__(ENG_JSON_EXPAND(ENG_JSON_FIELD_STEP(T, __VA_ARGS__)))
#define ENG_JSON_FIELD_STEP(T, f, ...) ::Eng::MakeJsonField<T>(#f, &T::f) __VA_OPT__(, ENG_JSON_FIELD_AGAIN ENG_JSON_PARENS(T, __VA_ARGS__))
#define ENG_JSON_FIELD_AGAIN() ENG_JSON_FIELD_STEP

// Declares the serialised fields of Type, in order. Place it in Type's namespace.
#define ENG_JSON_FIELDS(Type, ...) \
    [[maybe_unused]] inline auto EngJsonFields(::Eng::JsonTag<Type>) { return std::make_tuple(ENG_JSON_FIELD_LIST(Type, __VA_ARGS__)); }

// As ENG_JSON_FIELDS, for a type whose base already declared its fields; base fields come first.
#define ENG_JSON_FIELDS_DERIVED(Type, Base, ...)                                                                               \
    [[maybe_unused]] inline auto EngJsonFields(::Eng::JsonTag<Type>) {                                                         \
        return std::tuple_cat(EngJsonFields(::Eng::JsonTag<Base>{}), std::make_tuple(ENG_JSON_FIELD_LIST(Type, __VA_ARGS__))); \
    }
