#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/ui/VertexHelper.h"

namespace Eng {

class Canvas;
class RectTransform;
class RenderTexture;
class Texture2D;

// Something drawn on a UI canvas: a colour, a mesh in its rectangle, and whether pointer raycasts
// stop on it. Graphics draw and take pointer input only under an enabled Canvas.
//
// Custom graphics override OnPopulateMesh (the mesh-building hook) and, to draw a texture,
// mainTexture. The mesh is rebuilt every frame the graphic is drawn, into a VertexHelper the
// renderer keeps, so there is nothing to mark dirty: SetVerticesDirty exists for callers that
// expect it.
class Graphic : public Component {
public:
    ~Graphic() override;
    const char* TypeName() const override { return "Graphic"; }

    Color color = Color::white();
    bool raycastTarget = true;
    // Blend mode and tint (times the mesh colours) to draw with; null draws alpha-blended,
    // untinted. Its main texture is drawn when the graphic has no texture of its own.
    std::shared_ptr<Material> material;

    // Null when the object has no UI rectangle.
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it, or null.
    Canvas* canvas() const;

    // The texture the mesh samples; null draws plain colour.
    virtual const Texture2D* mainTexture() const { return nullptr; }
    // A render texture to sample instead (RawImage).
    virtual RenderTexture* mainRenderTexture() const { return nullptr; }
    // Fills pVh with this graphic's mesh in local rectangle space. The default is its rectangle in
    // its colour.
    virtual void OnPopulateMesh(VertexHelper& pVh);
    // Whether a screen point hits this graphic; the default tests its rectangle.
    virtual bool Raycast(Vector2 pScreenPoint) const;
    // The mesh with the mesh effects of this object (Shadow, Outline) applied.
    void FillMesh(VertexHelper& pVh);

    void SetVerticesDirty() {}
    void SetAllDirty() {}

    // Enabled graphics on active objects, in the order they were enabled.
    static const std::vector<Graphic*>& activeGraphics();

    void OnEnable() override;
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
