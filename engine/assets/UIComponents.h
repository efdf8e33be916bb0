#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Eng {

class Sprite;
class Texture2D;

// Registers the UI components with the ComponentRegistry, so that object templates (JSON, see
// ObjectTemplate) can carry them. Each type's fields are described once, in the table next to
// the type (Image::Fields(), engine/core/ComponentFields.h), which reads it here (FieldReader),
// checks content and clones it; the list below is what those tables spell. Each entry is { "type": "<Name>", "enabled": true, fields... };
// every field is optional. Colours are "#RRGGBB" or "#RRGGBBAA"; vectors are arrays of numbers;
// enumerations are their names as written here.
//
//   Canvas          renderMode "ScreenSpaceOverlay"|"ScreenSpaceCamera", overrideSorting, sortingOrder, planeDistance
//   CanvasScaler    uiScaleMode "ScaleWithScreenSize"|"ConstantPixelSize", referenceResolution [720, 1280],
//                   screenMatchMode "Expand"|"Shrink"|"MatchWidthOrHeight", matchWidthOrHeight, scaleFactor
//   GraphicRaycaster, RectMask2D, EventSystem   (no fields)
//   CanvasGroup     alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image           sprite "UISprite/common:btn", color, raycastTarget, imageType "Simple"|"Sliced"|"Filled",
//                   spriteBorder [left, bottom, right, top] (the sprite's pixels a "Sliced" image keeps), fillCenter,
//                   fillMethod "Horizontal"|"Vertical"|"Radial360", fillOrigin, fillAmount, fillClockwise, preserveAspect
//   RawImage        texture "<name>", color, raycastTarget, uvRect [x, y, w, h]
//   Text            text, fontSize, fontStyle "Normal"|"Bold"|"Italic"|"BoldAndItalic", color, alignment
//                   "UpperLeft"…"LowerRight", horizontalOverflow "Wrap"|"Overflow", verticalOverflow
//                   "Truncate"|"Overflow", lineSpacing, richText, bestFit, minSize, maxSize, raycastTarget
//   Shadow, Outline effectColor, effectDistance [x, y], useGraphicAlpha
//   Button          interactable
//   Toggle          interactable, isOn, graphic "<path below the toggle>"
//   ToggleGroup     allowSwitchOff
//   ScrollRect      content "<path>", viewport "<path>", horizontal, vertical, movementType
//                   "Unrestricted"|"Elastic"|"Clamped", elasticity, inertia, decelerationRate, scrollSensitivity
//   InputField      interactable, text, textComponent "<path>" ("Text"), placeholder "<path>" ("Placeholder"),
//                   characterLimit (0: none), contentType "Standard"|"IntegerNumber"|"DecimalNumber"|"Alphanumeric",
//                   caretBlinkRate, caretWidth, caretColor, selectionColor
//   Slider          interactable, fillRect "<path>", handleRect "<path>", direction "LeftToRight"|"RightToLeft"|
//                   "BottomToTop"|"TopToBottom", minValue, maxValue, wholeNumbers, value
//   Dropdown        interactable, options ["a", "b"], value, captionText "<path>" ("Label"), template "<path>"
//                   ("Template"), item "<path below the template>" ("Item"), itemText "<path below the item>" ("Item Label")
//   SpriteRenderer  sprite, color, flipX, flipY, sortingOrder
//
//   { "name": "OkButton", "rect": { "sizeDelta": [240, 96] },
//     "components": [ { "type": "Image", "sprite": "UISprite/common:btn", "color": "#FFFFFF" },
//                     { "type": "Button" } ],
//     "children": [ { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//                     "components": [ { "type": "Text", "text": "OK", "fontSize": 40,
//                                       "alignment": "MiddleCenter", "raycastTarget": false } ] } ] }
//
// A field that is unknown or of the wrong kind fails the component with one error line naming the
// template, the object, the component and the field (ObjectTemplate::Instantiate logs it and gives
// no object). A sprite or texture that cannot be found is logged the same way and left empty: the
// object is still built.
class UIComponents {
public:
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string&)>;
    using TextureResolver = std::function<std::shared_ptr<Texture2D>(const std::string&)>;

    // Registers every UI component (once; later calls do nothing).
    static void Register();
    // How template sprite and texture names become assets; the framework installs its asset
    // look-up. Without one, every name is reported missing.
    static void SetSpriteResolver(SpriteResolver pResolver);
    // A template's sprite name through the installed resolver; null (logged with the template
    // being built) when it names nothing. For component readers registered elsewhere.
    static std::shared_ptr<Sprite> ResolveSprite(const std::string& pName);
    static void SetTextureResolver(TextureResolver pResolver);
    // A template's sprite or texture name through the resolver; a missing one is logged as above (null).
    static std::shared_ptr<Sprite> FindSprite(const std::string& pName);
    static std::shared_ptr<Texture2D> FindTexture(const std::string& pName);
};

} // namespace Eng
