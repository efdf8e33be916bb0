/*
 * Fills a component's fields from one JSON object, with the type's field table deciding which keys
 * count and how each value is spelled. Read first walks the table and hands each member that is
 * present to ReadOne, which picks a converter by the field's kind and assigns the result straight
 * into the object. It then searches the JSON for keys the table does not describe, and last runs
 * the finish steps. Fields assigned before an error keep their new values, so the component may be
 * half filled when Read throws.
 */
#include "engine/assets/FieldReader.h"

#include <charconv>
#include <string_view>

#include "engine/assets/UIComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {

using Json = ComponentRegistry::Json;

// pWhat is the caller's wording, so a bad array element is reported in terms of the whole array.
// Integers pass too: 3 reads as 3.0f.
float Number(const Json& pValue, const char* pKey, const char* pWhat) {
    if (!pValue.is_number()) throw FieldError(pKey, pWhat);
    return pValue.get<float>();
}

// N comes from the caller's array, so float n[3] demands exactly three elements; other lengths are
// refused, not padded or cut.
template <std::size_t N>
void Numbers(const Json& pValue, const char* pKey, float (&pOut)[N]) {
    const std::string what = "expected an array of " + std::to_string(N) + " numbers";
    if (!pValue.is_array() || pValue.size() != N) throw FieldError(pKey, what);
    for (std::size_t i = 0; i < N; ++i) pOut[i] = Number(pValue[i], pKey, what.c_str());
}

std::string Text(const Json& pValue, const char* pKey) {
    if (!pValue.is_string()) throw FieldError(pKey, "expected a string");
    return pValue.get<std::string>();
}

// "#FF8000" becomes 0xFF8000FF once opaque alpha is added, then splits from the top byte down into
// 255, 128, 0, 255. A non-string, or text without '#', ends as an empty hex and fails the length
// check.
Color ColorOf(const Json& pValue, const char* pKey) {
    const std::string text = pValue.is_string() ? pValue.get<std::string>() : std::string();
    const std::string_view hex = text.size() > 1 && text[0] == '#' ? std::string_view(text).substr(1) : std::string_view();
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first non-hex character without an error, so "#12345G" has the right
    // length but leaves end one short; comparing end catches it.
    if ((hex.size() != 6 && hex.size() != 8) || error != std::errc() || end != hex.data() + hex.size())
        throw FieldError(pKey, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    return Color(Color32(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)));
}

int EnumOf(const FieldInfo& pField, const Json& pValue) {
    // Numbers count only for fields flagged kEnumNumbers, and then only if listed in names.
    // Without the flag an integer goes to Text and fails as "expected a string".
    if (pValue.is_number_integer() && (pField.flags & FieldInfo::kEnumNumbers)) {
        for (const EnumName& n : pField.names)
            if (pValue.get<long long>() == n.value) return n.value;
    } else {
        const std::string name = Text(pValue, pField.key);
        for (const EnumName& n : pField.names)
            if (name == n.name) return n.value;
    }
    std::string known;
    for (const EnumName& n : pField.names) known += (known.empty() ? "" : ", ") + std::string(n.name);
    throw FieldError(pField.key, "unknown value " + pValue.dump() + " (known: " + known + ")");
}

// "curve": a list of keys, each [time, value] or [time, value, inTangent, outTangent].
AnimationCurve CurveOf(const Json& pValue, const char* pKey) {
    const char* kShape = "expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!pValue.is_array()) throw FieldError(pKey, kShape);
    AnimationCurve curve;
    for (const Json& key : pValue) {
        // Three elements are refused because tangents come as a pair.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) throw FieldError(pKey, kShape);
        for (const Json& n : key)
            if (!n.is_number()) throw FieldError(pKey, kShape);
        Keyframe k{key[0].get<float>(), key[1].get<float>()};
        if (key.size() == 4) {
            k.inTangent = key[2].get<float>();
            k.outTangent = key[3].get<float>();
        }
        curve.AddKey(k);
    }
    return curve;
}

// An empty name means "no sprite": it gives null without asking the resolver, so nothing is
// logged. A name that cannot be found also gives null, but FindSprite logs it.
std::shared_ptr<Sprite> SpriteOf(const Json& pValue, const char* pKey, const char* pWhat) {
    if (!pValue.is_string()) throw FieldError(pKey, pWhat);
    const std::string name = pValue.get<std::string>();
    return name.empty() ? nullptr : UIComponents::FindSprite(name);
}

// Each case must pass As the C++ type that belongs to the kind; the table supplies only the kind
// and the place.
void ReadOne(const FieldInfo& f, Component& pObject, const Json& v) {
    const char* k = f.key;
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) throw FieldError(k, "expected true or false");
            f.As<bool>(pObject) = v.get<bool>();
            break;
        case FieldKind::Int:
            // A number written with a fraction, such as 2.0, is refused here, as the JSON library
            // holds it as floating point.
            if (!v.is_number_integer()) throw FieldError(k, "expected an integer");
            f.As<int>(pObject) = v.get<int>();
            break;
        case FieldKind::Float: f.As<float>(pObject) = Number(v, k, "expected a number"); break;
        case FieldKind::String: f.As<std::string>(pObject) = Text(v, k); break;
        case FieldKind::StringList: {
            if (!v.is_array()) throw FieldError(k, "expected an array of strings");
            // Built aside and moved in at the end, so a bad item leaves the field's old list
            // whole.
            std::vector<std::string> list;
            for (const Json& item : v) {
                if (!item.is_string()) throw FieldError(k, "expected an array of strings");
                list.push_back(item.get<std::string>());
            }
            f.As<std::vector<std::string>>(pObject) = std::move(list);
            break;
        }
        case FieldKind::Vector2: {
            float n[2];
            Numbers(v, k, n);
            f.As<Vector2>(pObject) = {n[0], n[1]};
            break;
        }
        case FieldKind::Vector3: {
            float n[3];
            Numbers(v, k, n);
            f.As<Vector3>(pObject) = {n[0], n[1], n[2]};
            break;
        }
        case FieldKind::Vector4: {
            float n[4];
            Numbers(v, k, n);
            f.As<Vector4>(pObject) = {n[0], n[1], n[2], n[3]};
            break;
        }
        case FieldKind::Rect: {
            float n[4];
            Numbers(v, k, n);
            f.As<Rect>(pObject) = {n[0], n[1], n[2], n[3]};
            break;
        }
        case FieldKind::Color: f.As<Color>(pObject) = ColorOf(v, k); break;
        case FieldKind::Enum: f.SetEnum(pObject, EnumOf(f, v)); break;
        case FieldKind::Sprite: f.As<std::shared_ptr<Sprite>>(pObject) = SpriteOf(v, k, "expected a string"); break;
        case FieldKind::SpriteList: {
            const char* what = "expected a list of sprite names";
            if (!v.is_array()) throw FieldError(k, what);
            std::vector<std::shared_ptr<Sprite>> list;
            // Empty or unfound names still take a null slot, so list indices match the JSON.
            for (const Json& name : v) list.push_back(SpriteOf(name, k, what));
            f.As<std::vector<std::shared_ptr<Sprite>>>(pObject) = std::move(list);
            break;
        }
        case FieldKind::Texture: {
            const std::string name = Text(v, k);
            // An empty name leaves the field as it was, whereas an empty Sprite name sets it to
            // null.
            if (!name.empty()) f.As<std::shared_ptr<Texture2D>>(pObject) = UIComponents::FindTexture(name);
            break;
        }
        case FieldKind::Curve: f.As<AnimationCurve>(pObject) = CurveOf(v, k); break;
        case FieldKind::Custom:
        case FieldKind::Value: break; // the type's finish step reads it; code-only fields have no key
    }
}

void Finish(const ComponentFields& pFields, Component& pObject, const Json& pJson) {
    // Base first, so a derived type's finish step runs on an object whose base steps are done.
    if (pFields.base) Finish(*pFields.base, pObject, pJson);
    if (pFields.finish) pFields.finish(pObject, pJson);
}

} // namespace

void FieldReader::Read(const ComponentFields& pFields, Component& pObject, const Json& pJson) {
    if (!pJson.is_object()) throw std::runtime_error("expected an object");
    const std::vector<const FieldInfo*> fields = pFields.All();
    for (const FieldInfo* f : fields) {
        if (!f->key) continue;
        // An absent member is not an error; the field keeps the value the component already has.
        if (auto it = pJson.find(f->key); it != pJson.end()) ReadOne(*f, pObject, *it);
    }
    for (const auto& [key, value] : pJson.items()) {
        // ObjectTemplate handles these two itself but passes the whole component object on, so
        // they turn up here without being fields.
        if (key == "type" || key == "enabled") continue;
        bool known = false;
        std::string list;
        for (const FieldInfo* f : fields) {
            if (!f->key) continue;
            known = known || key == f->key;
            list += (list.empty() ? "" : ", ") + std::string(f->key);
        }
        if (!known)
            throw FieldError(key, "unknown field" + (list.empty() ? std::string(" (this component has none)") : " (known: " + list + ")"));
    }
    Finish(pFields, pObject, pJson);
}

} // namespace Eng
