/*
 * Builds a sprite's mesh as one quad, a grid of up to nine, or a partly filled shape.
 * OnPopulateMesh picks the path: Sliced with a bordered sprite goes to AddSliced, a Radial360 fill
 * to AddRadial, and the rest become a single quad. DrawRect fits the rectangle to the sprite's
 * aspect and UvRect finds the sprite's share of its texture, both worked out anew for each mesh.
 * The field table at the end ties the members to their JSON names, with ReadBorder reading the
 * border by hand.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace Eng {

namespace {
// A point of pRect mapped into the uv rectangle.
Vector2 UvOf(const Rect& pRect, const Rect& pUv, Vector2 pPoint) {
    // A rectangle of no width or height maps to the low uv edge instead of dividing by zero.
    const float u = pRect.width != 0 ? (pPoint.x - pRect.x) / pRect.width : 0;
    const float v = pRect.height != 0 ? (pPoint.y - pRect.y) / pRect.height : 0;
    return {pUv.x + u * pUv.width, pUv.y + v * pUv.height};
}
} // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // A sprite of 64 by 32 pixels at 50 pixels per unit gets a scale of 2 and becomes 128 by 64.
    const float scale = sprite->pixelsPerUnit() > 0 ? 100.0f / sprite->pixelsPerUnit() : 1.0f;
    rt->SetSizeDelta(sprite->rect().size() * scale);
}

// The inverse of the scale in SetNativeSize, falling back to 1 so that AddSliced can divide by it:
// a 10 pixel border at 50 pixels per unit is drawn 10 / 0.5 = 20 wide.
float Image::pixelsPerUnit() const { return sprite && sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() / 100.0f : 1.0f; }

// Shrinks both borders of an axis by one factor when the rectangle cannot hold them. Left 30 and
// right 10 in a width of 20 give k = 0.5, so 15 and 5, which meet without overlapping. The order
// is x left, y bottom, z right, w top.
Vector4 Image::GetAdjustedBorders(Vector4 pBorder, const Rect& pRect) {
    const float horizontal = pBorder.x + pBorder.z, vertical = pBorder.y + pBorder.w;
    if (horizontal != 0 && pRect.width < horizontal) {
        const float k = pRect.width / horizontal;
        pBorder.x *= k;
        pBorder.z *= k;
    }
    if (vertical != 0 && pRect.height < vertical) {
        const float k = pRect.height / vertical;
        pBorder.y *= k;
        pBorder.w *= k;
    }
    return pBorder;
}

// A sprite at x 32 and 64 wide in a texture 256 wide gives u 0.125 and a uv width of 0.25.
Rect Image::UvRect() const {
    if (!sprite || !sprite->texture()) return {0, 0, 1, 1};
    const Rect r = sprite->rect();
    const float w = static_cast<float>(sprite->texture()->width()), h = static_cast<float>(sprite->texture()->height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Shrinks one side and centres it, so the result stays inside pRect. A square sprite in 200 by 100
// keeps the height, gets a width of 100 and moves right by 50.
Rect Image::DrawRect(const Rect& pRect) const {
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || pRect.height <= 0) return pRect;
    const float spriteAspect = sprite->rect().width / sprite->rect().height;
    const float rectAspect = pRect.width / pRect.height;
    Rect r = pRect;
    if (spriteAspect > rectAspect) {
        r.height = pRect.width / spriteAspect;
        r.y += (pRect.height - r.height) * 0.5f;
    } else {
        r.width = pRect.height * spriteAspect;
        r.x += (pRect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& pVh) {
    pVh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect rect = DrawRect(rt->rect());
    const Rect uv = UvRect();
    const Color32 c(color);
    // Sliced without a border falls through to the single quad. The sliced path takes the full
    // rectangle, so preserveAspect does not apply to it.
    if (type == Type::Sliced && sprite && sprite->hasBorder()) {
        AddSliced(pVh, rt->rect(), c);
        return;
    }
    if (type != Type::Filled) {
        pVh.AddRect(rect, c, uv);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(pVh, rect, c);
        return;
    }
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * amount;
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * amount;
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) part.y = rect.yMax() - part.height;
    }
    // The uv is cut along with the rectangle, so a fill uncovers the sprite rather than squeezing
    // it: 0.25 from the left of a 200 wide rectangle draws 50 units with the first quarter of the
    // uv.
    const Vector2 uvMin = UvOf(rect, uv, part.min()), uvMax = UvOf(rect, uv, part.max());
    pVh.AddRect(part, c, Rect::MinMaxRect(uvMin.x, uvMin.y, uvMax.x, uvMax.y));
}

void Image::AddRadial(VertexHelper& pVh, const Rect& pRect, Color32 pColor) const {
    const Rect uv = UvRect();
    const Vector2 center = pRect.center();
    const float hw = pRect.width / 2, hh = pRect.height / 2;
    if (hw <= 0 || hh <= 0) return;
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180}; // degrees, counter-clockwise from +x
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * std::clamp(fillAmount, 0.0f, 1.0f);
    const float dir = fillClockwise ? -1.0f : 1.0f;
    // Follows a ray from the centre to the nearer of the side and the top or bottom edge. 1e30
    // stands in for an edge the ray runs parallel to; cosine and sine are never both near 0, so
    // the other distance wins.
    auto border = [&](float pDegrees) {
        const float a = pDegrees * Mathf::Deg2Rad;
        const float cx = std::cos(a), sy = std::sin(a);
        const float t = std::min(std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f, std::abs(sy) > 1e-6f ? hh / std::abs(sy) : 1e30f);
        return Vector2{center.x + cx * t, center.y + sy * t};
    };
    // Sample the sweep at its ends and at every corner it passes, so the fan follows the edges.
    float corners[4];
    // The corners lie at 45 degrees only in a square; a rectangle twice as wide as high gives
    // about 26.6.
    const float cornerAngle = std::atan2(hh, hw) * Mathf::Rad2Deg;
    corners[0] = cornerAngle;
    corners[1] = 180 - cornerAngle;
    corners[2] = 180 + cornerAngle;
    corners[3] = 360 - cornerAngle;
    float steps[6];
    int count = 0;
    steps[count++] = 0;
    float offsets[4];
    int offsetCount = 0;
    for (float corner : corners) {
        float offset = (corner - start) * dir; // how far along the sweep the corner lies
        // The double fmod brings negative offsets into 0 to 360. In a square starting at 90,
        // clockwise and half full, the corners at 45, 135, 225 and 315 get offsets 45, 315, 225
        // and 135. Those below the sweep of 180 stay, and after sorting the steps are 0, 45, 135,
        // 180: three triangles.
        offset = std::fmod(std::fmod(offset, 360.0f) + 360.0f, 360.0f);
        if (offset > 0 && offset < sweep) offsets[offsetCount++] = offset;
    }
    for (int i = 1; i < offsetCount; ++i) // at most four: insertion sort
        for (int j = i; j > 0 && offsets[j - 1] > offsets[j]; --j) std::swap(offsets[j - 1], offsets[j]);
    for (int i = 0; i < offsetCount; ++i) steps[count++] = offsets[i];
    steps[count++] = sweep;
    const int centerIndex = pVh.currentVertCount();
    pVh.AddVert(center, pColor, UvOf(pRect, uv, center));
    for (int i = 0; i < count; ++i) {
        const Vector2 p = border(start + dir * steps[i]);
        pVh.AddVert(p, pColor, UvOf(pRect, uv, p));
    }
    for (int i = 0; i + 1 < count; ++i) pVh.AddTriangle(centerIndex, centerIndex + 1 + i, centerIndex + 2 + i);
}

// Needs a sprite, which OnPopulateMesh has checked. Four cuts per axis make nine cells: corners
// keep the border's size while edges and centre stretch. A width of 100 with borders 20 and 10 is
// cut at 0, 20, 90 and 100 from the left.
void Image::AddSliced(VertexHelper& pVh, const Rect& pRect, Color32 pColor) const {
    const Vector4 outer = sprite->outerUV(), inner = sprite->innerUV();
    const Vector4 border = GetAdjustedBorders(sprite->border() / pixelsPerUnit(), pRect);
    const float xs[4] = {pRect.x, pRect.x + border.x, pRect.xMax() - border.z, pRect.xMax()};
    const float ys[4] = {pRect.y, pRect.y + border.y, pRect.yMax() - border.w, pRect.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int i = 0; i < 3; ++i) {
        if (xs[i] == xs[i + 1]) continue; // an edge of no width
        for (int j = 0; j < 3; ++j) {
            if (ys[j] == ys[j + 1] || (!fillCenter && i == 1 && j == 1)) continue;
            pVh.AddRect(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), pColor, Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
    }
}

namespace {
// Values come from the enum itself, so reordering it cannot shift a name to another type.
constexpr EnumName kTypes[] = {{"Simple", static_cast<int>(Image::Type::Simple)},
                               {"Sliced", static_cast<int>(Image::Type::Sliced)},
                               {"Filled", static_cast<int>(Image::Type::Filled)}};
constexpr EnumName kFillMethods[] = {{"Horizontal", static_cast<int>(Image::FillMethod::Horizontal)},
                                     {"Vertical", static_cast<int>(Image::FillMethod::Vertical)},
                                     {"Radial360", static_cast<int>(Image::FillMethod::Radial360)}};

// "spriteBorder" [left, bottom, right, top]: the sprite's pixels a sliced image keeps; it makes a
// bordered copy of the sprite just read.
void ReadBorder(Component& pObject, const ComponentFields::Json& pTemplate) {
    // A missing key leaves the sprite as it is. The numbers are checked before the sprite is
    // looked at, so a malformed border is an error even on an image without one.
    auto it = pTemplate.find("spriteBorder");
    if (it == pTemplate.end()) return;
    const char* kShape = "expected an array of 4 numbers";
    if (!it->is_array() || it->size() != 4) throw FieldError("spriteBorder", kShape);
    float b[4];
    for (int i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) throw FieldError("spriteBorder", kShape);
        b[i] = (*it)[i].get<float>();
        if (b[i] < 0) throw FieldError("spriteBorder", "expected 4 numbers of at least 0");
    }
    auto& image = static_cast<Image&>(pObject);
    if (image.sprite) image.sprite = Sprite::WithBorder(*image.sprite, {b[0], b[1], b[2], b[3]});
}
} // namespace

const ComponentFields& Image::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Image>("Image", &Graphic::Fields(),
                                                                      {
                                                                          {"sprite", &Image::sprite},
                                                                          {"imageType", &Image::type, kTypes},
                                                                          FieldInfo::ReadOnly("spriteBorder"),
                                                                          {"fillCenter", &Image::fillCenter},
                                                                          {"fillMethod", &Image::fillMethod, kFillMethods},
                                                                          {"fillOrigin", &Image::fillOrigin},
                                                                          {"fillAmount", &Image::fillAmount},
                                                                          {"fillClockwise", &Image::fillClockwise},
                                                                          {"preserveAspect", &Image::preserveAspect},
                                                                      },
                                                                      &ReadBorder);
    return sFields;
}

} // namespace Eng
