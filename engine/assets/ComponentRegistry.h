#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

// Component types that object templates may name, by type name. The engine, the framework and the
// game each register their own. A factory builds a component from its template JSON object and
// throws (any std::exception) on fields it cannot use. Registration is main-thread; look-ups are
// locked, as templates are parsed on worker threads.
class ComponentRegistry {
public:
    using Json = nlohmann::ordered_json;
    using Factory = std::function<std::shared_ptr<Component>(const Json&)>;

    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Register(const std::string& pName, std::function<void(T&, const Json&)> pFromJson = nullptr) {
        RegisterFactory(pName, [fromJson = std::move(pFromJson)](const Json& pData) -> std::shared_ptr<Component> {
            auto component = std::make_shared<T>();
            if (fromJson) fromJson(*component, pData);
            return component;
        });
    }
    // A type described by its field table (engine/core/ComponentFields.h), read through it
    // (FieldReader), under the table's name or pName: another name for the same kind.
    static void RegisterFields(const ComponentFields& pFields, const std::string& pName = "");
    // Replaces an earlier registration of the same name.
    static void RegisterFactory(const std::string& pName, Factory pFactory);
    static void Unregister(const std::string& pName);

    // A copy of the factory, or an empty one for an unknown name.
    static Factory Find(const std::string& pName);
    static bool Contains(const std::string& pName);
    // The field table registered under pName, or null (a type registered with a factory only).
    static const ComponentFields* FindFields(const std::string& pName);
    // Every name registered with a field table, sorted.
    static std::vector<std::string> DescribedNames();
};

} // namespace Eng
