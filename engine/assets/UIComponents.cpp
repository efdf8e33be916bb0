/*
 * Registers factories that let object templates create UI components and sprite renderers from
 * JSON. Register gives each component a reader; Add wraps it so that the factory puts a Fields
 * around the JSON, lets the reader copy members into the component, then calls Finish to reject
 * whatever was not asked for. Absent fields keep the component's own defaults. Bad values throw,
 * and since ObjectTemplate runs factories while building, they show up when an instance is made,
 * not when the template is parsed. Sprites and textures come from two resolvers behind one lock; a
 * missing picture is logged and does not fail the component.
 */
#include "engine/assets/UIComponents.h"

#include <charconv>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Eng {

namespace {

using Json = ComponentRegistry::Json;

std::mutex sResolverLock;  // templates are parsed on workers; factories run on the main thread
// Both are empty until set, and an empty resolver makes every look-up fail with a logged error.
UIComponents::SpriteResolver sSprites;
UIComponents::TextureResolver sTextures;

// Names only the field; ObjectTemplate::Build catches this and adds the template, component type
// and object.
[[noreturn]] void Bad(const std::string& pField, const std::string& pWhat) {
    throw std::runtime_error("field \"" + pField + "\": " + pWhat);
}

// Reads a component's fields, remembering which were read: whatever is left is unknown.
class Fields {
public:
    explicit Fields(const Json& pJson) : mJson(pJson) {
        if (!pJson.is_object()) throw std::runtime_error("expected an object");
    }

    // Does not mark the key as known; a reader using it must also read the field, or Finish
    // rejects it.
    bool Has(const char* pKey) const { return mJson.contains(pKey); }
    // Every reader below goes through here. The key is noted even when the member is absent, so
    // that Finish can list all accepted names. Only the pointer is stored, so pKey has to live as
    // long as this object, as string literals do.
    const Json* Get(const char* pKey) {
        mKnown.push_back(pKey);
        auto it = mJson.find(pKey);
        return it == mJson.end() ? nullptr : &*it;
    }
    // Like the other readers, leaves pOut untouched when the member is absent, which is how a
    // component's defaults survive. Whole numbers are accepted too: 2 reads as 2.0.
    void Float(const char* pKey, float& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_number()) Bad(pKey, "expected a number");
            pOut = v->get<float>();
        }
    }
    // Strict about type: 12 is accepted, while 12.0 is a floating-point number to the JSON library
    // and throws.
    void Int(const char* pKey, int& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_number_integer()) Bad(pKey, "expected an integer");
            pOut = v->get<int>();
        }
    }
    void Bool(const char* pKey, bool& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_boolean()) Bad(pKey, "expected true or false");
            pOut = v->get<bool>();
        }
    }
    // True means the member was present, even if it is an empty string; callers that need a name
    // test for empty themselves.
    bool String(const char* pKey, std::string& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_string()) Bad(pKey, "expected a string");
            pOut = v->get<std::string>();
            return true;
        }
        return false;
    }
    void StringList(const char* pKey, std::vector<std::string>& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_array()) Bad(pKey, "expected an array of strings");
            // Filled aside and moved in at the end, so a bad item leaves pOut as it was, and a
            // given list replaces the old one instead of extending it.
            std::vector<std::string> list;
            for (const Json& item : *v) {
                if (!item.is_string()) Bad(pKey, "expected an array of strings");
                list.push_back(item.get<std::string>());
            }
            pOut = std::move(list);
        }
    }
    void Vec2(const char* pKey, Vector2& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
                Bad(pKey, "expected an array of 2 numbers");
            pOut = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        }
    }
    void Vec4(const char* pKey, Vector4& pOut) {
        if (const Json* v = Get(pKey)) {
            if (!v->is_array() || v->size() != 4) Bad(pKey, "expected an array of 4 numbers");
            float f[4];
            for (int i = 0; i < 4; ++i) {
                if (!(*v)[i].is_number()) Bad(pKey, "expected an array of 4 numbers");
                f[i] = (*v)[i].get<float>();
            }
            pOut = {f[0], f[1], f[2], f[3]};
        }
    }
    void RectField(const char* pKey, Rect& pOut) {
        // Starts from the current rectangle, because Vec4 writes nothing for an absent member and
        // v is copied back regardless. A uvRect of [0, 0, 0.5, 1] gives width 0.5 and height 1.
        Vector4 v{pOut.x, pOut.y, pOut.width, pOut.height};
        Vec4(pKey, v);
        pOut = {v.x, v.y, v.z, v.w};
    }
    void ColorField(const char* pKey, Color& pOut) {
        const Json* v = Get(pKey);
        if (!v) return;
        const std::string text = v->is_string() ? v->get<std::string>() : std::string();
        const std::string_view hex = text.size() > 1 && text[0] == '#' ? std::string_view(text).substr(1) : std::string_view();
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Length, conversion and end position are all tested: "#0xFFFF" has six characters after
        // the sign, yet parsing stops at the x, so the end test rejects it.
        if ((hex.size() != 6 && hex.size() != 8) || error != std::errc() || end != hex.data() + hex.size())
            Bad(pKey, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // A six-digit colour moves up one byte and gets full alpha: "#102030" becomes 0x102030FF.
        if (hex.size() == 6) value = (value << 8) | 0xFF;
        pOut = Color(Color32(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)));
    }
    // Matches the name exactly, case included, against a table whose length N is deduced from the
    // braced list at the call. An absent member keeps pOut; a name outside the table throws with
    // every accepted one listed.
    template <class E, std::size_t N>
    void Enum(const char* pKey, E& pOut, const std::pair<const char*, E> (&pNames)[N]) {
        std::string name;
        if (!String(pKey, name)) return;
        for (const auto& [n, value] : pNames)
            if (name == n) {
                pOut = value;
                return;
            }
        std::string known;
        for (const auto& [n, value] : pNames) known += (known.empty() ? "" : ", ") + std::string(n);
        Bad(pKey, "unknown value \"" + name + "\" (known: " + known + ")");
    }
    // Unknown members fail the component.
    void Finish() {
        // Has to run after the last read, since a member read later would still count as unknown
        // here. "type" and "enabled" are skipped because ObjectTemplate handles them and leaves
        // them in the data.
        for (const auto& [key, value] : mJson.items()) {
            if (key == "type" || key == "enabled") continue;
            bool known = false;
            for (const char* k : mKnown) known = known || key == k;
            if (!known) {
                std::string list;
                for (const char* k : mKnown) list += (list.empty() ? "" : ", ") + std::string(k);
                Bad(key, "unknown field" + (list.empty() ? std::string(" (this component has none)") : " (known: " + list + ")"));
            }
        }
    }

private:
    const Json& mJson;
    std::vector<const char*> mKnown;
};

// Asks a resolver, taken under the lock: another thread may set it meanwhile.
template <class Resolver>
auto Resolve(const Resolver& pSlot, const std::string& pName) {
    // The resolver is copied under the lock and called after it is released, so a slow look-up
    // does not hold up other threads and a resolver that sets another one does not deadlock on the
    // non-recursive mutex.
    Resolver resolver;
    {
        std::lock_guard lock(sResolverLock);
        resolver = pSlot;
    }
    return resolver ? resolver(pName) : nullptr;
}

// Gives null for an unknown name instead of throwing, so one missing picture does not cost the
// whole object tree. BuildContext is filled only while a template's factory runs on this thread;
// at other times the message begins without it.
std::shared_ptr<Sprite> FindSprite(const std::string& pName) {
    std::shared_ptr<Sprite> sprite = Resolve(sSprites, pName);
    if (!sprite) Log::Error(ObjectTemplate::BuildContext() + ": sprite \"" + pName + "\" not found; the image shows its colour only");
    return sprite;
}

std::shared_ptr<Texture2D> FindTexture(const std::string& pName) {
    std::shared_ptr<Texture2D> texture = Resolve(sTextures, pName);
    if (!texture) Log::Error(ObjectTemplate::BuildContext() + ": texture \"" + pName + "\" not found");
    return texture;
}

// Shared by Image, RawImage and Text; reading through f also makes both names known to Finish.
void GraphicFields(Fields& f, Graphic& g) {
    f.ColorField("color", g.color);
    f.Bool("raycastTarget", g.raycastTarget);
}

// T has to be written at the call, as a lambda does not deduce the std::function parameter. With
// nullptr for pRead no field is ever noted, so any member besides "type" and "enabled" fails.
template <class T>
void Add(const char* pName, std::function<void(T&, Fields&)> pRead) {
    ComponentRegistry::Register<T>(pName, [read = std::move(pRead)](T& pComponent, const Json& pJson) {
        Fields f(pJson);
        if (read) read(pComponent, f);
        f.Finish();
    });
}

void ShadowFields(Shadow& s, Fields& f) {
    f.ColorField("effectColor", s.effectColor);
    f.Vec2("effectDistance", s.effectDistance);
    f.Bool("useGraphicAlpha", s.useGraphicAlpha);
}

} // namespace

void UIComponents::SetSpriteResolver(SpriteResolver pResolver) {
    std::lock_guard lock(sResolverLock);
    sSprites = std::move(pResolver);
}

std::shared_ptr<Sprite> UIComponents::ResolveSprite(const std::string& pName) { return FindSprite(pName); }

void UIComponents::SetTextureResolver(TextureResolver pResolver) {
    std::lock_guard lock(sResolverLock);
    sTextures = std::move(pResolver);
}

void UIComponents::Register() {
    // Repeated calls do nothing, so they neither overwrite a factory registered later under the
    // same name nor restore one that was unregistered.
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        Add<Canvas>("Canvas", [](Canvas& c, Fields& f) {
            f.Enum("renderMode", c.renderMode,
                   {std::pair{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                    std::pair{"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}});
            f.Bool("overrideSorting", c.overrideSorting);
            f.Int("sortingOrder", c.sortingOrder);
            f.Float("planeDistance", c.planeDistance);
        });
        Add<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, Fields& f) {
            using M = CanvasScaler::ScreenMatchMode;
            f.Enum("uiScaleMode", s.uiScaleMode,
                   {std::pair{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                    std::pair{"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
            f.Vec2("referenceResolution", s.referenceResolution);
            f.Enum("screenMatchMode", s.screenMatchMode,
                   {std::pair{"MatchWidthOrHeight", M::MatchWidthOrHeight}, std::pair{"Expand", M::Expand},
                    std::pair{"Shrink", M::Shrink}});
            f.Float("matchWidthOrHeight", s.matchWidthOrHeight);
            f.Float("scaleFactor", s.scaleFactor);
        });
        Add<GraphicRaycaster>("GraphicRaycaster", nullptr);
        Add<RectMask2D>("RectMask2D", nullptr);
        Add<EventSystem>("EventSystem", nullptr);
        Add<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, Fields& f) {
            f.Float("alpha", g.alpha);
            f.Bool("interactable", g.interactable);
            f.Bool("blocksRaycasts", g.blocksRaycasts);
            f.Bool("ignoreParentGroups", g.ignoreParentGroups);
        });
        Add<Image>("Image", [](Image& img, Fields& f) {
            GraphicFields(f, img);
            std::string sprite;
            // An empty name means no sprite and is not looked up, so it logs no error.
            if (f.String("sprite", sprite) && !sprite.empty()) img.sprite = FindSprite(sprite);
            // Called "imageType" in JSON because "type" already names the component.
            f.Enum("imageType", img.type,
                   {std::pair{"Simple", Image::Type::Simple}, std::pair{"Sliced", Image::Type::Sliced},
                    std::pair{"Filled", Image::Type::Filled}});
            Vector4 border;
            f.Vec4("spriteBorder", border);
            // Comes after the sprite, which it changes: WithBorder's result takes the place of the
            // sprite found above. Has tells a given border from an absent one, so without the
            // field the sprite is left as found. With no sprite the numbers are still checked but
            // have no other effect.
            if (f.Has("spriteBorder")) {
                if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0) Bad("spriteBorder", "expected 4 numbers of at least 0");
                if (img.sprite) img.sprite = Sprite::WithBorder(*img.sprite, border);
            }
            f.Bool("fillCenter", img.fillCenter);
            f.Enum("fillMethod", img.fillMethod,
                   {std::pair{"Horizontal", Image::FillMethod::Horizontal}, std::pair{"Vertical", Image::FillMethod::Vertical},
                    std::pair{"Radial360", Image::FillMethod::Radial360}});
            f.Int("fillOrigin", img.fillOrigin);
            f.Float("fillAmount", img.fillAmount);
            f.Bool("fillClockwise", img.fillClockwise);
            f.Bool("preserveAspect", img.preserveAspect);
        });
        Add<RawImage>("RawImage", [](RawImage& img, Fields& f) {
            GraphicFields(f, img);
            std::string texture;
            if (f.String("texture", texture) && !texture.empty()) img.texture = FindTexture(texture);
            f.RectField("uvRect", img.uvRect);
        });
        Add<Text>("Text", [](Text& t, Fields& f) {
            GraphicFields(f, t);
            f.String("text", t.text);
            f.Int("fontSize", t.fontSize);
            f.Enum("fontStyle", t.fontStyle,
                   {std::pair{"Normal", FontStyle::Normal}, std::pair{"Bold", FontStyle::Bold},
                    std::pair{"Italic", FontStyle::Italic}, std::pair{"BoldAndItalic", FontStyle::BoldAndItalic}});
            f.Enum("alignment", t.alignment,
                   {std::pair{"UpperLeft", TextAnchor::UpperLeft}, std::pair{"UpperCenter", TextAnchor::UpperCenter},
                    std::pair{"UpperRight", TextAnchor::UpperRight}, std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                    std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
                    std::pair{"LowerLeft", TextAnchor::LowerLeft}, std::pair{"LowerCenter", TextAnchor::LowerCenter},
                    std::pair{"LowerRight", TextAnchor::LowerRight}});
            f.Enum("horizontalOverflow", t.horizontalOverflow,
                   {std::pair{"Wrap", HorizontalWrapMode::Wrap}, std::pair{"Overflow", HorizontalWrapMode::Overflow}});
            f.Enum("verticalOverflow", t.verticalOverflow,
                   {std::pair{"Truncate", VerticalWrapMode::Truncate}, std::pair{"Overflow", VerticalWrapMode::Overflow}});
            f.Float("lineSpacing", t.lineSpacing);
            f.Bool("richText", t.supportRichText);
            f.Bool("bestFit", t.resizeTextForBestFit);
            f.Int("minSize", t.resizeTextMinSize);
            f.Int("maxSize", t.resizeTextMaxSize);
        });
        Add<Shadow>("Shadow", [](Shadow& s, Fields& f) { ShadowFields(s, f); });
        Add<Outline>("Outline", [](Outline& s, Fields& f) { ShadowFields(s, f); });
        Add<Button>("Button", [](Button& b, Fields& f) { f.Bool("interactable", b.interactable); });
        Add<Toggle>("Toggle", [](Toggle& t, Fields& f) {
            f.Bool("interactable", t.interactable);
            // The state goes through a setter, so it is read into a local first, starting from the
            // present one; when "isOn" is absent that same state is set again.
            bool on = t.isOn();
            f.Bool("isOn", on);
            t.SetIsOnWithoutNotify(on);
            // Stored as text only: ObjectTemplate builds children after components, so an object
            // below this one does not exist yet when the factory runs. The path fields of
            // ScrollRect, InputField, Slider and Dropdown are kept the same way.
            f.String("graphic", t.graphicPath);
        });
        Add<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, Fields& f) { f.Bool("allowSwitchOff", g.allowSwitchOff); });
        Add<ScrollRect>("ScrollRect", [](ScrollRect& s, Fields& f) {
            f.String("content", s.contentPath);
            f.String("viewport", s.viewportPath);
            f.Bool("horizontal", s.horizontal);
            f.Bool("vertical", s.vertical);
            f.Enum("movementType", s.movementType,
                   {std::pair{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                    std::pair{"Elastic", ScrollRect::MovementType::Elastic},
                    std::pair{"Clamped", ScrollRect::MovementType::Clamped}});
            f.Float("elasticity", s.elasticity);
            f.Bool("inertia", s.inertia);
            f.Float("decelerationRate", s.decelerationRate);
            f.Float("scrollSensitivity", s.scrollSensitivity);
        });
        Add<InputField>("InputField", [](InputField& in, Fields& f) {
            f.Bool("interactable", in.interactable);
            f.String("textComponent", in.textComponentPath);
            f.String("placeholder", in.placeholderPath);
            f.Int("characterLimit", in.characterLimit);
            // Tests the resulting value, whether it came from JSON or is the default.
            if (in.characterLimit < 0) Bad("characterLimit", "expected 0 (no limit) or more");
            f.Enum("contentType", in.contentType,
                   {std::pair{"Standard", InputField::ContentType::Standard},
                    std::pair{"IntegerNumber", InputField::ContentType::IntegerNumber},
                    std::pair{"DecimalNumber", InputField::ContentType::DecimalNumber},
                    std::pair{"Alphanumeric", InputField::ContentType::Alphanumeric}});
            f.Float("caretBlinkRate", in.caretBlinkRate);
            f.Int("caretWidth", in.caretWidth);
            f.ColorField("caretColor", in.caretColor);
            f.ColorField("selectionColor", in.selectionColor);
            std::string text;
            // Comes last, when the limit and content type are already in place. Set only if the
            // member is present; an empty string counts as present.
            if (f.String("text", text)) in.SetTextWithoutNotify(text);
        });
        Add<Slider>("Slider", [](Slider& s, Fields& f) {
            f.Bool("interactable", s.interactable);
            f.String("fillRect", s.fillRectPath);
            f.String("handleRect", s.handleRectPath);
            f.Enum("direction", s.direction,
                   {std::pair{"LeftToRight", Slider::Direction::LeftToRight},
                    std::pair{"RightToLeft", Slider::Direction::RightToLeft},
                    std::pair{"BottomToTop", Slider::Direction::BottomToTop},
                    std::pair{"TopToBottom", Slider::Direction::TopToBottom}});
            f.Float("minValue", s.minValue);
            f.Float("maxValue", s.maxValue);
            f.Bool("wholeNumbers", s.wholeNumbers);
            // The range and wholeNumbers are read first, so they are in place when the setter
            // runs. It runs even when "value" is absent, with the slider's current value.
            float value = s.value();
            f.Float("value", value);
            s.SetValueWithoutNotify(value);
        });
        Add<Dropdown>("Dropdown", [](Dropdown& d, Fields& f) {
            f.Bool("interactable", d.interactable);
            f.String("captionText", d.captionTextPath);
            f.String("template", d.templatePath);
            f.String("item", d.itemPath);
            f.String("itemText", d.itemTextPath);
            f.StringList("options", d.options);
            int value = d.value();
            f.Int("value", value);
            // Has to follow the options, whose count is the limit: with three of them 0 to 2 pass
            // and 3 throws. Index 0 passes even for an empty list, so a dropdown without options
            // can load.
            if (value < 0 || (value > 0 && value >= static_cast<int>(d.options.size())))
                Bad("value", "expected an index into options");
            d.SetValueWithoutNotify(value);
        });
        // Does not use GraphicFields, so "raycastTarget" is an unknown field here.
        Add<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, Fields& f) {
            std::string sprite;
            if (f.String("sprite", sprite) && !sprite.empty()) r.sprite = FindSprite(sprite);
            f.ColorField("color", r.color);
            f.Bool("flipX", r.flipX);
            f.Bool("flipY", r.flipY);
            f.Int("sortingOrder", r.sortingOrder);
        });
    });
}

std::shared_ptr<Sprite> UIComponents::FindSprite(const std::string& pName) { return Eng::FindSprite(pName); }

} // namespace Eng
