/*
 * Walks the field tables of the registered UI component types and checks that they agree with what
 * Clone and the template readers really do. Samples gives a field a value unlike its current one
 * and can spell that value as template JSON, so the tests need no knowledge of single types. The
 * clone test compares the original with its copy field by field; the template test compares an
 * object set in code with one read from JSON. A last test feeds readers bad fields and checks the
 * error text. The list of type names is taken after registration, in the fixture's set-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UIComponents.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/ui/UIResource.h"
#include "framework/ui/layout/UILayout.h"
#include "framework/ui/widget/UText.h"
#include "support/TestHost.h"

using namespace Lorq;
using Eng::ComponentFields;
using Eng::ComponentRegistry;
using Eng::FieldInfo;
using Eng::FieldKind;
using Json = ComponentRegistry::Json;

namespace {

// Values unlike any default, one per kind (and per C++ type for the fields set in code only).
struct Samples {
    // The template test's resolver hands out this same pointer, so a sprite read from a template
    // can compare equal to one stored by Set.
    std::shared_ptr<Eng::Sprite> sprite = Eng::Sprite::Create(std::make_shared<Eng::Texture2D>(2, 2), Eng::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    std::shared_ptr<Eng::Texture2D> texture = std::make_shared<Eng::Texture2D>(3, 3);
    std::shared_ptr<Eng::Material> material = std::make_shared<Eng::Material>("sample");
    std::shared_ptr<Eng::RenderTexture> renderTexture = std::make_shared<Eng::RenderTexture>(4, 4);
    std::shared_ptr<Eng::GameObject> cameraObject = Eng::GameObject::Create("sample camera");
    // Must stay declared after cameraObject: members are initialised in declaration order, and
    // this handle is made from a component added to that object.
    Eng::Handle<Eng::Camera> camera{cameraObject->AddComponent<Eng::Camera>()};

    // The enum value after pCurrent in the field's list (the first when pCurrent is the last).
    static const Eng::EnumName& OtherName(const FieldInfo& f, int pCurrent) {
        // The modulo wraps the end of the list: with three names and the current one at index 2,
        // (2 + 1) % 3 gives index 0. A list with a single name returns that same name, so the
        // clone test would then report a sample equal to the default.
        for (std::size_t i = 0; i < f.names.size(); ++i)
            if (f.names[i].value == pCurrent) return f.names[(i + 1) % f.names.size()];
        // Reached when the current value is not in the list; the list must not be empty.
        return f.names[0];
    }

    // Sets f in pObject to a value unlike its current one; false when the test knows no value for
    // its type (a new kind of field that this table must learn).
    bool Set(const FieldInfo& f, Eng::Component& pObject) const {
        // The bool, int, float, string and shorter vector cases change the current value, so they
        // differ from whatever default a type has. The others store a fixed value, and the clone
        // test checks that it is not the default. Call this once for each field of a new object: a
        // second call would flip a bool back.
        switch (f.kind) {
            case FieldKind::Bool: f.As<bool>(pObject) = !f.As<bool>(pObject); return true;
            case FieldKind::Int: f.As<int>(pObject) += 3; return true;
            case FieldKind::Float: f.As<float>(pObject) += 1; return true;
            case FieldKind::String: f.As<std::string>(pObject) += "7"; return true;
            case FieldKind::StringList: f.As<std::vector<std::string>>(pObject) = {"a", "b"}; return true;
            case FieldKind::Vector2: f.As<Eng::Vector2>(pObject) = f.As<Eng::Vector2>(pObject) + Eng::Vector2{1, 2}; return true;
            case FieldKind::Vector3: f.As<Eng::Vector3>(pObject) = f.As<Eng::Vector3>(pObject) + Eng::Vector3{1, 2, 3}; return true;
            case FieldKind::Vector4: f.As<Eng::Vector4>(pObject) = {7, 8, 9, 10}; return true;
            case FieldKind::Rect: f.As<Eng::Rect>(pObject) = {0.25f, 0.5f, 0.125f, 0.75f}; return true;
            // The same four bytes as the "#1A334D66" that Spelled returns; change both together.
            case FieldKind::Color: f.As<Eng::Color>(pObject) = Eng::Color(Eng::Color32(0x1A, 0x33, 0x4D, 0x66)); return true;
            case FieldKind::Enum: f.SetEnum(pObject, OtherName(f, f.GetEnum(pObject)).value); return true;
            case FieldKind::Sprite: f.As<std::shared_ptr<Eng::Sprite>>(pObject) = sprite; return true;
            // The null beside a real sprite checks that a gap in the list keeps its place and its
            // length.
            case FieldKind::SpriteList: f.As<std::vector<std::shared_ptr<Eng::Sprite>>>(pObject) = {sprite, nullptr}; return true;
            case FieldKind::Texture: f.As<std::shared_ptr<Eng::Texture2D>>(pObject) = texture; return true;
            case FieldKind::Curve: f.As<Eng::AnimationCurve>(pObject) = Eng::AnimationCurve({{0, 1}, {1, 3}}); return true;
            // These two kinds say nothing about the C++ type, so they leave the switch and are
            // told apart by type below.
            case FieldKind::Custom:
            case FieldKind::Value: break;
        }
        if (!f.isMember()) return true; // a key read by the type itself, with nothing to copy
        const std::type_info& t = f.type();
        // The match is on the exact type. A field of a new C++ type needs its own branch here, or
        // Set returns false and the clone test stops with "no sample value for this type".
        if (t == typeid(std::shared_ptr<Eng::Material>)) f.As<std::shared_ptr<Eng::Material>>(pObject) = material;
        else if (t == typeid(std::shared_ptr<Eng::Font>)) f.As<std::shared_ptr<Eng::Font>>(pObject) = Eng::Font::Default();
        else if (t == typeid(std::shared_ptr<Eng::RenderTexture>)) f.As<std::shared_ptr<Eng::RenderTexture>>(pObject) = renderTexture;
        else if (t == typeid(Eng::Handle<Eng::Camera>)) f.As<Eng::Handle<Eng::Camera>>(pObject) = camera;
        else if (t == typeid(ExList<Eng::Vector2>)) f.As<ExList<Eng::Vector2>>(pObject).Add({1, 2});
        else if (t == typeid(RectOffset)) f.As<RectOffset>(pObject) = {1, 2, 3, 4};
        else if (t == typeid(UIResource))
            f.As<UIResource>(pObject).componentItems.push_back({.key = "ok", .valuePath = "Panel/Ok", .hasValue = true});
        else return false;
        return true;
    }

    // The template spelling of the value Set gives a field read from a template.
    Json Spelled(const FieldInfo& f, const Eng::Component& pSet) const {
        // Expects an object that Set has already changed. Cases that Set changes by a step are
        // read back from the object; those with fixed values repeat the literals in Set, so the
        // two switches must be kept in step.
        switch (f.kind) {
            case FieldKind::Bool: return f.As<bool>(pSet);
            case FieldKind::Int: return f.As<int>(pSet);
            case FieldKind::Float: return f.As<float>(pSet);
            case FieldKind::String: return f.As<std::string>(pSet);
            case FieldKind::StringList: return f.As<std::vector<std::string>>(pSet);
            case FieldKind::Vector2: return {f.As<Eng::Vector2>(pSet).x, f.As<Eng::Vector2>(pSet).y};
            case FieldKind::Vector3: return {f.As<Eng::Vector3>(pSet).x, f.As<Eng::Vector3>(pSet).y, f.As<Eng::Vector3>(pSet).z};
            case FieldKind::Vector4: return {7, 8, 9, 10};
            case FieldKind::Rect: return {0.25f, 0.5f, 0.125f, 0.75f};
            case FieldKind::Color: return "#1A334D66";
            // Enums are spelled by name, not by number; a value outside the list gives null.
            case FieldKind::Enum:
                for (const Eng::EnumName& n : f.names)
                    if (n.value == f.GetEnum(pSet)) return n.name;
                return nullptr;
            case FieldKind::Sprite: return "sample";
            case FieldKind::SpriteList: return {"sample", ""};
            case FieldKind::Texture: return "sample";
            case FieldKind::Curve: return Json::parse("[[0, 1], [1, 3]]");
            default: return nullptr;
        }
    }
};

class ComponentTablesTest : public ::testing::Test {
protected:
    // Registration comes first because the names are collected straight after it; the other order
    // could leave types out of the loops.
    void SetUp() override {
        UIComponentTypes::Register();
        names = ComponentRegistry::DescribedNames();
    }

    // Declared before samples, so the host is built first and outlives the sprites, textures and
    // objects that samples holds.
    LorqTest::TestHost host;
    Samples samples;
    std::vector<std::string> names;
};

} // namespace

TEST_F(ComponentTablesTest, AClonedLabelKeepsAMaterialSetInCode) {
    UText label;
    label.material = samples.material;
    label.text = "k_play";
    auto copy = std::dynamic_pointer_cast<UText>(label.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->material, samples.material);
    EXPECT_EQ(copy->text, "k_play");
}

// Every field of every described type, set unlike its default, survives Clone; the clone is of
// the same type. A field the samples cannot set, or cannot compare, fails here first.
TEST_F(ComponentTablesTest, EveryRegisteredTypeClonesEveryField) {
    // Without a lower bound, an empty list would let the loop below pass having checked nothing.
    ASSERT_GE(names.size(), 40u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ComponentFields* table = ComponentRegistry::FindFields(name);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->create, nullptr);
        // fresh is never changed and stands for the defaults; original receives the samples.
        std::shared_ptr<Eng::Component> fresh = table->create(), original = table->create();
        for (const FieldInfo* f : table->All()) {
            // An entry that is not a member has no storage in the object, so there is nothing to
            // set or compare.
            if (!f->isMember()) continue;
            const std::string field = f->key ? f->key : std::string("(code) ") + f->type().name();
            ASSERT_TRUE(samples.Set(*f, *original)) << field << ": no sample value for this type";
            ASSERT_TRUE(f->comparable()) << field << ": its type has no ==";
            // If a sample equalled the default, a Clone that forgot the field would go unnoticed.
            EXPECT_FALSE(f->Same(*original, *fresh)) << field << ": the sample equals the default";
        }
        std::shared_ptr<Eng::Component> copy = original->Clone();
        ASSERT_NE(copy, nullptr);
        // typeid looks at the object behind the pointer, so a subclass that only inherits its
        // base's Clone, and so returns a base object, is caught here.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        for (const FieldInfo* f : table->All()) {
            if (!f->isMember()) continue;
            EXPECT_TRUE(f->Same(*original, *copy)) << (f->key ? f->key : f->type().name());
        }
    }
}

// Every described type reads every field its table spells from a template object.
TEST_F(ComponentTablesTest, EveryRegisteredTypeReadsEveryFieldFromATemplate) {
    Eng::UIComponents::SetSpriteResolver([&](const std::string& n) { return n == "sample" ? samples.sprite : nullptr; });
    Eng::UIComponents::SetTextureResolver([&](const std::string& n) { return n == "sample" ? samples.texture : nullptr; });
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ComponentFields* table = ComponentRegistry::FindFields(name);
        std::shared_ptr<Eng::Component> expected = table->create();
        Json data = {{"type", name}};
        for (const FieldInfo* f : table->All()) {
            if (!f->key || f->kind == FieldKind::Custom || f->kind == FieldKind::Value) continue;
            // Set has to run before Spelled: an int with default 0 becomes 3 in expected, and 3 is
            // then what goes into the JSON.
            samples.Set(*f, *expected);
            data[f->key] = samples.Spelled(*f, *expected);
        }
        // Set gives options two entries, "a" and "b", so only 0 and 1 are valid indexes, while the
        // int sample is the default plus 3. The JSON therefore gets 1 in its place, and since
        // expected still holds the other number, this field is compared with 1 below.
        const bool dropdown = data.contains("options") && data.contains("value");
        if (dropdown) data["value"] = 1; // an index into the two options
        std::shared_ptr<Eng::Component> read;
        // Find returns the type's reader, which builds a new component from the JSON; on a throw
        // the whole object is printed.
        ASSERT_NO_THROW(read = ComponentRegistry::Find(name)(data)) << data.dump();
        EXPECT_EQ(typeid(*read), typeid(*expected));
        for (const FieldInfo* f : table->All()) {
            if (!f->key || f->kind == FieldKind::Custom || f->kind == FieldKind::Value) continue;
            if (dropdown && std::string(f->key) == "value") {
                EXPECT_EQ(f->As<int>(*read), 1);
            } else {
                EXPECT_TRUE(f->Same(*expected, *read)) << f->key << " read from " << data[f->key].dump();
            }
        }
    }
    UIComponentTypes::Register(); // the framework's resolvers again
}

// A field of the wrong kind and an unknown member each fail the read naming the field.
TEST_F(ComponentTablesTest, ABadFieldFailsNamingIt) {
    // Each row holds a type, the object given to its reader and a piece of the error expected. In
    // the dropdown row a list of one option allows only index 0, so 1 is the first value out of
    // range.
    struct Case {
        const char* type;
        const char* json;
        const char* message;
    } cases[] = {
        {"UText", R"({"fontSize": "big"})", "field \"fontSize\": expected an integer"},
        {"UImage", R"({"imageType": "Tiled"})", "field \"imageType\": unknown value \"Tiled\" (known: Simple, Sliced, Filled)"},
        {"UWinSimpleMove", R"({"inDirection": 9})", "field \"inDirection\": unknown value 9"},
        {"UILayoutVerticalGrid", R"({"rowLimit": 2})",
         "field \"rowLimit\": unknown field (known: padding, spacing, cellWidth, cellHeight, columnLimit)"},
        {"UILayoutVertical", R"({"padding": [1, 2]})", "field \"padding\": expected [left, right, top, bottom]"},
        {"UIphoneXAdapter", R"({"handle": "ThreeD"})", "field \"handle\": unknown value \"ThreeD\""},
        {"UDropdown", R"({"options": ["a"], "value": 1})", "field \"value\": expected an index into options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        try {
            ComponentRegistry::Find(c.type)(Json::parse(c.json));
            // Reached only when the reader accepts the bad object; the loop still goes on to the
            // next case.
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            // A substring search, so the error may carry more text around the expected piece, such
            // as the rest of a list of known names.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
