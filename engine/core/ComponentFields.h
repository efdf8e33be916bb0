#pragma once
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Eng {

class Sprite;
class Texture2D;

// What a field holds, which decides how a template spells it (engine/assets reads templates).
// Value is any other type: such a field is set in code only, cloned and compared, never read.
enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    StringList,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    Color,
    Enum,
    Sprite,
    SpriteList,
    Texture,
    Curve,
    // Read by the type's own reader (a structured member, or one that is not a member at all).
    Custom,
    Value,
};

// One spelling of an enumeration value in templates.
struct EnumName {
    const char* name;
    int value;
};

// A field-level error of a template read: "field \"<key>\": <what>".
class FieldError : public std::runtime_error {
public:
    FieldError(const std::string& pKey, const std::string& pWhat) : std::runtime_error("field \"" + pKey + "\": " + pWhat) {}
};

// One described member of a component type: its template key (null: set in code only, never read),
// its kind, and how to reach, copy and compare it in an object of that type.
class FieldInfo {
public:
    enum Flags : std::uint8_t { kNone = 0, kEnumNumbers = 1 }; // kEnumNumbers: an enum also reads as its number

    template <class C, class M>
    requires std::is_base_of_v<Component, C> FieldInfo(const char* pKey, M C::*pMember, std::span<const EnumName> pNames = {},
                                                       std::uint8_t pFlags = kNone)
        : key(pKey), kind(KindOf<M>()), names(pNames), flags(pFlags), mType(&typeid(M)) {
        static_assert(sizeof(pMember) <= sizeof(mMember));
        std::memcpy(mMember, &pMember, sizeof(pMember));
        mAt = [](const FieldInfo& f, const Component& c) -> void* {
            M C::*m;
            std::memcpy(&m, f.mMember, sizeof(m));
            return &(const_cast<C&>(static_cast<const C&>(c)).*m);
        };
        mCopy = [](const void* pFrom, void* pTo) { *static_cast<M*>(pTo) = *static_cast<const M*>(pFrom); };
        if constexpr (std::equality_comparable<M>)
            mSame = [](const void* a, const void* b) { return *static_cast<const M*>(a) == *static_cast<const M*>(b); };
        if constexpr (std::is_enum_v<M>) {
            mGetEnum = [](const void* p) { return static_cast<int>(*static_cast<const M*>(p)); };
            mSetEnum = [](void* p, int v) { *static_cast<M*>(p) = static_cast<M>(v); };
        }
    }
    // A template key that is no member: the type's own reader takes it (nothing to copy).
    static FieldInfo ReadOnly(const char* pKey) { return FieldInfo(pKey); }
    // A member read by the type's own reader, cloned and compared as a whole.
    template <class C, class M>
    static FieldInfo Custom(const char* pKey, M C::*pMember) {
        FieldInfo f(pKey, pMember);
        f.kind = FieldKind::Custom;
        return f;
    }

    const char* key;
    FieldKind kind;
    std::span<const EnumName> names; // Enum: the spellings
    std::uint8_t flags;

    bool isMember() const { return mAt != nullptr; }
    // The member's C++ type; void for a key that is no member.
    const std::type_info& type() const { return *mType; }
    // The member in pObject, as the kind's C++ type (bool, int, float, std::string, ...).
    void* At(const Component& pObject) const { return mAt(*this, pObject); }
    template <class M>
    M& As(const Component& pObject) const {
        return *static_cast<M*>(At(pObject));
    }
    int GetEnum(const Component& pObject) const { return mGetEnum(At(pObject)); }
    void SetEnum(Component& pObject, int pValue) const { mSetEnum(At(pObject), pValue); }
    void Copy(const Component& pFrom, Component& pTo) const {
        if (mAt) mCopy(At(pFrom), At(pTo));
    }
    // Whether the field holds the same in both; false when its type has no comparison.
    bool Same(const Component& pA, const Component& pB) const { return mAt && mSame && mSame(At(pA), At(pB)); }
    bool comparable() const { return mSame != nullptr; }

    template <class M>
    static constexpr FieldKind KindOf() {
        if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
        else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
        else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
        else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
        else if constexpr (std::is_same_v<M, Eng::Vector2>) return FieldKind::Vector2;
        else if constexpr (std::is_same_v<M, Eng::Vector3>) return FieldKind::Vector3;
        else if constexpr (std::is_same_v<M, Eng::Vector4>) return FieldKind::Vector4;
        else if constexpr (std::is_same_v<M, Eng::Rect>) return FieldKind::Rect;
        else if constexpr (std::is_same_v<M, Eng::Color>) return FieldKind::Color;
        else if constexpr (std::is_enum_v<M>) return FieldKind::Enum;
        else if constexpr (std::is_same_v<M, std::shared_ptr<Eng::Sprite>>) return FieldKind::Sprite;
        else if constexpr (std::is_same_v<M, std::vector<std::shared_ptr<Eng::Sprite>>>) return FieldKind::SpriteList;
        else if constexpr (std::is_same_v<M, std::shared_ptr<Eng::Texture2D>>) return FieldKind::Texture;
        else if constexpr (std::is_same_v<M, Eng::AnimationCurve>) return FieldKind::Curve;
        else return FieldKind::Value;
    }

private:
    explicit FieldInfo(const char* pKey) : key(pKey), kind(FieldKind::Custom), flags(kNone) {}

    const std::type_info* mType = &typeid(void);
    alignas(std::max_align_t) unsigned char mMember[16] = {}; // the member pointer, type-erased
    void* (*mAt)(const FieldInfo&, const Component&) = nullptr;
    void (*mCopy)(const void*, void*) = nullptr;
    bool (*mSame)(const void*, const void*) = nullptr;
    int (*mGetEnum)(const void*) = nullptr;
    void (*mSetEnum)(void*, int) = nullptr;
};

// A component type's fields, written once next to the type, which drive reading it from object
// templates (engine/assets), checking content, Clone and the copies between related kinds:
//
//   const ComponentFields& Button::Fields() {
//       static const ComponentFields sFields = ComponentFields::Of<Button>("Button", nullptr, {{"interactable", &Button::interactable}});
//       return sFields;
//   }
//   std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
//
// A table starts with its base type's table (inherited fields first). pFinish, when given, runs
// after the fields of a template read: it reads the Custom keys and applies what plain fields
// cannot (a value through its setter, a check across fields), throwing FieldError. pAfterClone
// adjusts a fresh clone (drops handles into the original's objects).
class ComponentFields {
public:
    using Json = nlohmann::ordered_json;
    using Create = std::shared_ptr<Component> (*)();
    using Finish = void (*)(Component& pObject, const Json& pTemplate);
    using AfterClone = void (*)(Component& pClone);

    template <class T>
    requires std::is_base_of_v<Component, T>
    static ComponentFields Of(const char* pName, const ComponentFields* pBase, std::initializer_list<FieldInfo> pFields,
                              Finish pFinish = nullptr, AfterClone pAfterClone = nullptr) {
        ComponentFields table;
        table.name = pName;
        if constexpr (!std::is_abstract_v<T>) table.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        table.base = pBase;
        table.own = pFields;
        table.finish = pFinish;
        table.afterClone = pAfterClone;
        return table;
    }

    const char* name = "";
    Create create = nullptr; // null for an abstract base's table
    const ComponentFields* base = nullptr;
    std::vector<FieldInfo> own;
    Finish finish = nullptr;
    AfterClone afterClone = nullptr;

    // Every field, the base's first.
    std::vector<const FieldInfo*> All() const {
        std::vector<const FieldInfo*> out = base ? base->All() : std::vector<const FieldInfo*>();
        for (const FieldInfo& f : own) out.push_back(&f);
        return out;
    }
    // Copies every member field of this table (and its bases) from pFrom to pTo.
    void CopyFields(const Component& pFrom, Component& pTo) const {
        if (base) base->CopyFields(pFrom, pTo);
        for (const FieldInfo& f : own) f.Copy(pFrom, pTo);
    }
    // A new object of the type with pFrom's fields.
    std::shared_ptr<Component> Clone(const Component& pFrom) const {
        std::shared_ptr<Component> copy = create();
        CopyFields(pFrom, *copy);
        for (const ComponentFields* t = this; t; t = t->base)
            if (t->afterClone) t->afterClone(*copy);
        return copy;
    }
};

} // namespace Eng
