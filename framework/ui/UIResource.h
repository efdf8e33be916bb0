#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Lorq {

// One named control of a window template. In the template the control is named by the path of
// its object below the template's root ("Panel/Close"; "" is the root itself); the path is
// resolved to the object when the window is instantiated.
struct UIResourceComponentItem {
    std::string key;
    std::string typeName; // the kind the author meant; documentation, not read at run time
    Eng::Handle<Eng::GameObject> value;
    std::vector<Eng::Handle<Eng::GameObject>> values;
    bool hasValues = false; // the template gave a "values" list (possibly empty)

    std::string valuePath; // "" when the template gave no "value"
    bool hasValue = false;
    std::vector<std::string> valuePaths;

    bool operator==(const UIResourceComponentItem&) const = default;
};

// A window template's named-control table.
struct UIResource {
    std::vector<UIResourceComponentItem> componentItems;

    bool operator==(const UIResource&) const = default;
};

} // namespace Lorq
