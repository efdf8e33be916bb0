#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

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
namespace Eng {

template <class T, class M>
struct JsonField {
    const char* name;
    M T::*member;
};

template <class T, class M>
constexpr JsonField<T, M> MakeJsonField(const char* pName, M T::*pMember) { return {pName, pMember}; }

template <class T>
struct JsonTag {};

template <class T>
concept JsonObject = requires { EngJsonFields(JsonTag<T>{}); };

using OrderedJson = nlohmann::ordered_json;

class Json {
public:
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
    static OrderedJson ToJson(const T& pValue) { return OrderedJson(pValue); }

    // Text of any value (indent < 0: one line). Invalid UTF-8 in strings becomes U+FFFD.
    template <class T>
    static std::string ToText(const T& pValue, int pIndent = -1) {
        return ToJson(pValue).dump(pIndent, ' ', false, OrderedJson::error_handler_t::replace);
    }

    // Parses pText into pValue. Malformed text or a member of the wrong kind raises JsonError,
    // and pValue may then be partly filled: read into a fresh object.
    template <class T>
    static void FromText(std::string_view pText, T& pValue) {
        OrderedJson doc = OrderedJson::parse(pText, nullptr, false);
        if (doc.is_discarded()) throw JsonError("malformed JSON text");
        FromJson(doc, pValue);
    }

    template <class T>
    static void FromJson(const OrderedJson& pDoc, T& pValue) {
        try {
            pDoc.get_to(pValue);
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(e.what());
        }
    }

private:
    template <class J, class M>
    static void ReadMember(const J& pIn, const char* pName, M& pOut) {
        auto it = pIn.find(pName);
        if (it == pIn.end() || it->is_null()) return;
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
    static void to_json(J& pOut, const T& pValue) { Eng::Json::Write(pOut, pValue); }
    template <class J>
    static void from_json(const J& pIn, T& pValue) { Eng::Json::Read(pIn, pValue); }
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
#define ENG_JSON_FIELDS_DERIVED(Type, Base, ...)                                                     \
    [[maybe_unused]] inline auto EngJsonFields(::Eng::JsonTag<Type>) {                              \
        return std::tuple_cat(EngJsonFields(::Eng::JsonTag<Base>{}),                                \
                              std::make_tuple(ENG_JSON_FIELD_LIST(Type, __VA_ARGS__)));            \
    }
