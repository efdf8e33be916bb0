#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Lorq {

// Helpers for scene objects and transforms.
class TransUtil {
public:
    // A new root object kept across scene loads, with a reset transform.
    static std::shared_ptr<Eng::GameObject> CreateDontSaveGo(const std::string& pName);
};

} // namespace Lorq
