#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Eng {

class Texture2D;
class Sprite;

// Where 2D drawing goes: the screen or a render texture. Coordinates are pixels with the origin at
// the lower-left corner and y going up, as screen positions are.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void Clear(Color32 pColor) = 0;
    // pColor's alpha blends over what is there.
    virtual void FillRect(const Rect& pRect, Color32 pColor) = 0;
    // Draws pSource (texture pixels, lower-left origin) of pTexture into pDest, tinted by pTint.
    virtual void DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest,
                             Color32 pTint = {255, 255, 255, 255}) = 0;
    void DrawSprite(const Sprite& pSprite, const Rect& pDest, Color32 pTint = {255, 255, 255, 255});
    // Pixels of an area inside the target, rows bottom to top; empty when the area is not inside.
    virtual std::vector<Color32> ReadPixels(int pX, int pY, int pWidth, int pHeight) = 0;
    // Shows the frame (a window backend); nothing for off-screen targets.
    virtual void Present() {}

    // The screen's renderer. Without an installed one (headless runs and tests), an off-screen
    // one of the screen's size is made, and made again when the screen size changes.
    static Renderer& screen();
    static void SetScreen(std::unique_ptr<Renderer> pRenderer);

protected:
    // Whether this renderer was made to stand in for a missing screen.
    bool mStandIn = false;
};

} // namespace Eng
