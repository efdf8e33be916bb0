#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "framework/ui/UIResource.h"

namespace Lorq {

// Carries a window template's named-control table on the template's root object.
class GUIUniversalComp : public Eng::Component {
public:
    const char* TypeName() const override { return "GUIUniversalComp"; }

    UIResource resources;

    // Reads {"resources": {"componentItems": [{"key", "typeName", "value", "values"}]}}; throws
    // on a malformed table (the template then fails to load, naming the field).
    void FromJson(const nlohmann::ordered_json& pData);
    // Finds every item's object below the root; the paths that name nothing are returned as
    // "key -> path" texts and their entries stay empty.
    std::vector<std::string> Resolve();

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    bool mResolved = false;
};

} // namespace Lorq
