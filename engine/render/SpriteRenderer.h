#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Eng {

// Draws a sprite in the world, seen through the main camera: the sprite's size in world units
// (pixels / pixels per unit) around its pivot, scaled, rotated and placed by the transform.
// World sprites draw before the UI, in ascending sortingOrder; ties keep the order in which
// the renderers were enabled.
class SpriteRenderer : public Component {
public:
    ~SpriteRenderer() override;
    const char* TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    // Blend mode and tint (times color) to draw with; null draws alpha-blended, untinted. Its
    // main texture is used only when there is no sprite.
    std::shared_ptr<Material> material;

    // Enabled sprite renderers on active objects, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& all();
    std::uint64_t enableSequence() const { return mSequence; }

    void OnEnable() override;
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::uint64_t mSequence = 0;
};

} // namespace Eng
