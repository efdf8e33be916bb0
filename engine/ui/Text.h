#pragma once
#include <memory>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/math/Rect.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"

namespace Eng {

class Texture2D;

// UI text drawn with SDL_ttf (DejaVu Sans unless a font is set): size, style, colour, alignment in
// its rectangle, wrapping, best fit, and the rich-text tags <size=N>, <color=#RRGGBB>, <b>, <i>
// (see RichText). The glyphs are drawn into a texture again only when something that shapes them
// changes (text, font, size, style, wrapping, the rectangle's size, or the colour of a text with
// colour tags); a colour or alpha change alone costs nothing. Shadow and Outline on the object
// draw under it.
class Text : public Graphic {
public:
    Text();
    ~Text() override;
    const char* TypeName() const override { return "Text"; }

    std::string text;
    std::shared_ptr<Font> font; // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The width the text needs on one line per forced break, and the height it needs wrapped at
    // the rectangle's current width: what a layout would size it to.
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size the last drawing used (best fit picks one).
    int cachedFontSize();
    // Lines drawn the last time the glyphs were drawn.
    int lineCount();
    // Whether the text, laid out at the size it is drawn at, fits its rectangle: no line wider,
    // no word broken across lines, no line cut off at the foot. pVerticalSlack: pixels the lines'
    // boxes may stand over the rectangle's height (the font's room above capitals and below
    // descenders, which draws nothing).
    bool textFits(float pVerticalSlack = 0);
    // The box the laid-out lines cover, in the rectangle's local space (empty without text).
    Rect textRect();

    const Texture2D* mainTexture() const override;
    void OnPopulateMesh(VertexHelper& pVh) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

    TextGenerationSettings GetGenerationSettings(Vector2 pExtents) const;

private:
    void Regenerate();
    // Whether an enabled mesh effect on this object asks for a quad per character.
    bool CharacterQuadsWanted() const;

    std::shared_ptr<Texture2D> mTexture;
    TextGenerator::Result mResult;
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 0;
        bool rich = false, bestFit = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        Vector2 extents;
        Color32 tagFreeColor;
        bool characters = false;
        bool operator==(const Key&) const = default;
    } mKey;
    bool mHasKey = false;
};

} // namespace Eng
