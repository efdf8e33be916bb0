#pragma once
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Lorq {

// What a window may read from its loaded asset module.
class IULoadData {
public:
    virtual ~IULoadData() = default;
    // Each is the asset of that name, or null.
    virtual std::shared_ptr<Eng::Asset> GetPrefab(const std::string& pName) const = 0;
    virtual std::shared_ptr<Eng::Sprite> GetSprite(const std::string& pName) const = 0;
    virtual std::shared_ptr<Eng::Texture2D> GetTexture(const std::string& pName) const = 0;
};

} // namespace Lorq
