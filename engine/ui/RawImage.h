#pragma once
#include <memory>

#include "engine/core/ComponentFields.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace Eng {

class RenderTexture;
class Texture2D;

// A UI graphic showing a whole texture, or a render texture (a video's target), through uvRect.
// A render texture, when set, wins over the texture.
class RawImage : public Graphic {
public:
    const char* TypeName() const override { return "RawImage"; }

    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};

    // The texture's pixel size.
    void SetNativeSize();

    const Texture2D* mainTexture() const override { return renderTexture ? nullptr : texture.get(); }
    RenderTexture* mainRenderTexture() const override { return renderTexture.get(); }
    void OnPopulateMesh(VertexHelper& pVh) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
