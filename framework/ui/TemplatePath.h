#pragma once
#include <string>

#include "engine/core/Transform.h"

namespace Lorq {

// How template components name other objects of their template: a path of child names separated
// by '/', from the component's own object; each leading "../" goes up one parent first. "" (or
// ".") is the object itself.
class TemplatePath {
public:
    // The object's transform, or null when the path names nothing.
    static Eng::Transform* Find(Eng::Transform* pFrom, const std::string& pPath);
};

} // namespace Lorq
