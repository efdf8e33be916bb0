/*
 * Gives a graphic a one-quad mesh that covers its rectangle and can size the rectangle to its
 * picture. Both methods do nothing more when the object has no RectTransform.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Eng {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // One layout unit per pixel: a 640 x 360 render texture gives a size delta of (640, 360). With
    // neither source set, the size stays as it was.
    if (renderTexture) rt->SetSizeDelta({static_cast<float>(renderTexture->width()), static_cast<float>(renderTexture->height())});
    else if (texture) rt->SetSizeDelta({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void RawImage::OnPopulateMesh(VertexHelper& pVh) {
    // Cleared first, so without a rectangle the mesh stays empty.
    pVh.Clear();
    if (RectTransform* rt = rectTransform()) pVh.AddRect(rt->rect(), Color32(color), uvRect);
}

const ComponentFields& RawImage::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<RawImage>("RawImage", &Graphic::Fields(),
                                                                         {
                                                                             {"texture", &RawImage::texture},
                                                                             {"uvRect", &RawImage::uvRect},
                                                                             {nullptr, &RawImage::renderTexture},
                                                                         });
    return sFields;
}

} // namespace Eng
