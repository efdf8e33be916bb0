/*
 * Draws a string into a texture and builds the quads that show it, aligned in the object's
 * rectangle. Regenerate is the centre: it compares the current fields with mKey and, on a
 * difference, has the shared generator fill mResult and copies the pixels to mTexture. The mesh,
 * the text's box, the line count and the font size are read from mResult, so their methods call
 * Regenerate first. The preferred sizes are measured separately and leave mResult and mTexture
 * alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Eng {

namespace {
// One generator serves all texts and is made on first use; what it draws is kept in each text's
// own mResult.
TextGenerator& SharedGenerator() {
    static TextGenerator sGenerator;
    return sGenerator;
}

// The share of the free width that goes to the left of the text: with 40 pixels free, a centred
// text starts 20 in. AnchorY does the same from the bottom.
float AnchorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}
float AnchorY(TextAnchor a) { // 0 bottom, 1 top
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 1;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        default: return 0;
    }
}
} // namespace

// The small texture gives mainTexture something to return before the first drawing. Regenerate
// later resizes this same object, so the pointer handed out stays the same.
Text::Text() : mTexture(std::make_shared<Texture2D>(1, 1)) { mTexture->name = "Text"; }
Text::~Text() = default;

TextGenerationSettings Text::GetGenerationSettings(Vector2 pExtents) const {
    TextGenerationSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    s.generationExtents = pExtents;
    // Alpha is fixed at 1 because the vertices carry the real alpha. Fading a text with colour
    // tags therefore changes neither the pixels nor the key.
    s.tagFreeColor = Color32(Color{color.r, color.g, color.b, 1});
    return s;
}

// Passes no extents, so the rectangle's present width has no part in the answer.
float Text::preferredWidth() const { return SharedGenerator().GetPreferredWidth(text, GetGenerationSettings({0, 0})); }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{0, 0};
    return SharedGenerator().GetPreferredHeight(text, GetGenerationSettings(size));
}

int Text::cachedFontSize() {
    // Brings mResult up to date first, so asking for the size can itself redraw the glyphs.
    Regenerate();
    return mResult.fontSize;
}

int Text::lineCount() {
    Regenerate();
    return mResult.lineCount;
}

bool Text::textFits(float pVerticalSlack) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return true;
    // The slack widens only the height tested, not the one the font size is chosen for: with
    // height 40 and slack 3, a size picked for 40 is tested against 43.
    const TextGenerationSettings settings = GetGenerationSettings(rt->rect().size() + Vector2{0, pVerticalSlack});
    return SharedGenerator().FitsAt(text, settings, cachedFontSize());
}

Rect Text::textRect() {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return {};
    Regenerate();
    if (mResult.width <= 0 || mResult.height <= 0) return {};
    const Rect r = rt->rect();
    const float w = static_cast<float>(mResult.width), h = static_cast<float>(mResult.height);
    // Has to match the placement in OnPopulateMesh, or the box would not lie over the drawn text.
    // Text larger than the rectangle hangs over: 120 wide, centred in 100, it starts 10 before the
    // left edge.
    return {std::round(r.x + (r.width - w) * AnchorX(alignment)), std::round(r.y + (r.height - h) * AnchorY(alignment)), w, h};
}

const Texture2D* Text::mainTexture() const { return mTexture.get(); }

// Asked anew by each Regenerate, so switching such an effect on or off changes the key and leads
// to a redraw.
bool Text::CharacterQuadsWanted() const {
    for (const auto& c : gameObject()->components())
        if (auto* effect = dynamic_cast<const BaseMeshEffect*>(c.get());
            effect && !effect->destroyed() && effect->enabled() && effect->wantsCharacterQuads())
            return true;
    return false;
}

void Text::Regenerate() {
    RectTransform* rt = rectTransform();
    const Vector2 extents = rt ? rt->rect().size() : Vector2{0, 0};
    // Cheap comparison first: the string compares without copying.
    const bool tagged = mHasKey && mResult.hasColorTags;
    // White stands in for a text without colour tags, so that changing its colour leaves the key
    // equal. With tags the colour is part of the pixels and has to be compared.
    const Color32 tagFree = tagged ? Color32(Color{color.r, color.g, color.b, 1}) : Color32{255, 255, 255, 255};
    const bool characters = CharacterQuadsWanted();
    // A new setting that shapes the glyphs must be added here, to Key and to the assignment below;
    // missing here, its change would leave the old picture standing.
    if (mHasKey && mKey.characters == characters && mKey.text == text && mKey.font == font.get() && mKey.fontSize == fontSize &&
        mKey.style == fontStyle && mKey.lineSpacing == lineSpacing && mKey.rich == supportRichText &&
        mKey.bestFit == resizeTextForBestFit && mKey.minSize == resizeTextMinSize && mKey.maxSize == resizeTextMaxSize &&
        mKey.alignment == alignment && mKey.horizontal == horizontalOverflow && mKey.vertical == verticalOverflow &&
        mKey.extents == extents && mKey.tagFreeColor == tagFree)
        return;
    // The values follow the order of Key's members. Several neighbours share a type, so a swapped
    // pair would still compile.
    mKey = {text,
            font.get(),
            fontSize,
            resizeTextMinSize,
            resizeTextMaxSize,
            fontStyle,
            lineSpacing,
            supportRichText,
            resizeTextForBestFit,
            alignment,
            horizontalOverflow,
            verticalOverflow,
            extents,
            tagFree,
            characters};
    mHasKey = true;
    TextGenerationSettings settings = GetGenerationSettings(extents);
    settings.characterBoxes = characters;
    SharedGenerator().Populate(text, settings, mResult);
    // Whether the text has colour tags is known only after Populate. Without this the key could
    // keep white, and the next call would compare it with the real colour and draw again.
    if (mResult.hasColorTags) mKey.tagFreeColor = Color32(Color{color.r, color.g, color.b, 1});
    // An empty result leaves the old pixels in the texture; textRect and OnPopulateMesh check the
    // size themselves and do not show them.
    if (mResult.width > 0 && mResult.height > 0) {
        mTexture->Reinitialize(mResult.width, mResult.height, TextureFormat::RGBA32);
        mTexture->SetPixels32(mResult.pixels);
        mTexture->Apply();
    }
}

void Text::OnPopulateMesh(VertexHelper& pVh) {
    // Cleared before the early returns, so that an empty text leaves no old quads.
    pVh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Regenerate();
    if (mResult.width <= 0 || mResult.height <= 0) return;
    const Rect r = rt->rect();
    const float w = static_cast<float>(mResult.width), h = static_cast<float>(mResult.height);
    // Whole pixels keep the glyphs sharp.
    const float x = std::round(r.x + (r.width - w) * AnchorX(alignment));
    const float y = std::round(r.y + (r.height - h) * AnchorY(alignment));
    // With colour tags the pixels already hold their colours, so the vertices add only alpha;
    // otherwise the vertices give the whole colour.
    const Color32 vertex(mResult.hasColorTags ? Color{1, 1, 1, color.a} : color);
    // Reads the key rather than asking the effects again, since mResult was made with this answer.
    if (!mKey.characters) {
        pVh.AddRect({x, y, w, h}, vertex);
        return;
    }
    for (const TextGenerator::CharacterBox& box : mResult.characters) {
        const Rect cell(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                        static_cast<float>(box.height));
        // Boxes are in texture pixels, so dividing by the texture's size gives the UVs: in a
        // texture 100 wide, a box at 25 with width 10 starts at 0.25 and spans 0.1. Adding x and y
        // puts the characters where the single quad would have them.
        pVh.AddRect({x + cell.x, y + cell.y, cell.width, cell.height}, vertex, {cell.x / w, cell.y / h, cell.width / w, cell.height / h});
    }
}

namespace {
constexpr EnumName kStyles[] = {{"Normal", static_cast<int>(FontStyle::Normal)},
                                {"Bold", static_cast<int>(FontStyle::Bold)},
                                {"Italic", static_cast<int>(FontStyle::Italic)},
                                {"BoldAndItalic", static_cast<int>(FontStyle::BoldAndItalic)}};
constexpr EnumName kAnchors[] = {
    {"UpperLeft", static_cast<int>(TextAnchor::UpperLeft)},       {"UpperCenter", static_cast<int>(TextAnchor::UpperCenter)},
    {"UpperRight", static_cast<int>(TextAnchor::UpperRight)},     {"MiddleLeft", static_cast<int>(TextAnchor::MiddleLeft)},
    {"MiddleCenter", static_cast<int>(TextAnchor::MiddleCenter)}, {"MiddleRight", static_cast<int>(TextAnchor::MiddleRight)},
    {"LowerLeft", static_cast<int>(TextAnchor::LowerLeft)},       {"LowerCenter", static_cast<int>(TextAnchor::LowerCenter)},
    {"LowerRight", static_cast<int>(TextAnchor::LowerRight)}};
constexpr EnumName kHorizontal[] = {{"Wrap", static_cast<int>(HorizontalWrapMode::Wrap)},
                                    {"Overflow", static_cast<int>(HorizontalWrapMode::Overflow)}};
constexpr EnumName kVertical[] = {{"Truncate", static_cast<int>(VerticalWrapMode::Truncate)},
                                  {"Overflow", static_cast<int>(VerticalWrapMode::Overflow)}};
} // namespace

const ComponentFields& Text::Fields() {
    // Some names differ from their members, such as bestFit for resizeTextForBestFit. The texture,
    // result and key are not listed, as Regenerate derives them from the other fields.
    static const ComponentFields sFields = ComponentFields::Of<Text>("Text", &Graphic::Fields(),
                                                                     {
                                                                         {"text", &Text::text},
                                                                         {"fontSize", &Text::fontSize},
                                                                         {"fontStyle", &Text::fontStyle, kStyles},
                                                                         {"alignment", &Text::alignment, kAnchors},
                                                                         {"horizontalOverflow", &Text::horizontalOverflow, kHorizontal},
                                                                         {"verticalOverflow", &Text::verticalOverflow, kVertical},
                                                                         {"lineSpacing", &Text::lineSpacing},
                                                                         {"richText", &Text::supportRichText},
                                                                         {"bestFit", &Text::resizeTextForBestFit},
                                                                         {"minSize", &Text::resizeTextMinSize},
                                                                         {"maxSize", &Text::resizeTextMaxSize},
                                                                         {nullptr, &Text::font},
                                                                     });
    return sFields;
}

} // namespace Eng
