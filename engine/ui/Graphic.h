#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Eng {

class RectTransform;

// Something drawn on the UI canvas: a color, and whether pointer raycasts stop on it.
class Graphic : public Component {
public:
    ~Graphic() override;
    const char* TypeName() const override { return "Graphic"; }

    Color color = Color::white();
    bool raycastTarget = true;

    // Null when the object has no UI rectangle.
    RectTransform* rectTransform() const;

    // Enabled graphics on active objects, in the order they were enabled.
    static const std::vector<Graphic*>& activeGraphics();

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<Component> Clone() const override;

protected:
    void CopyTo(Graphic& pOther) const;
};

} // namespace Eng
