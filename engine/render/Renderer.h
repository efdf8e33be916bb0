#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/UIVertex.h"

namespace Eng {

class RenderTexture;
class Texture2D;
class Sprite;

// Where 2D drawing goes: the screen or a render texture. Coordinates are pixels with the origin at
// the lower-left corner and y going up, as screen positions are. Two back ends implement it on
// SDL's renderer: HeadlessRenderer (software, into an off-screen surface) and WindowRenderer (a
// desktop window, hardware accelerated when available). The frame's scene is drawn by
// SceneRenderer.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void Clear(Color32 pColor) = 0;
    // pColor's alpha blends over what is there.
    virtual void FillRect(const Rect& pRect, Color32 pColor) = 0;
    // Draws pSource (texture pixels, lower-left origin) of pTexture into pDest, tinted by pTint.
    virtual void DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest, Color32 pTint = {255, 255, 255, 255}) = 0;
    void DrawSprite(const Sprite& pSprite, const Rect& pDest, Color32 pTint = {255, 255, 255, 255});
    // Triangles (index triples into pVertices, positions in target pixels) sampling pTexture, or
    // the last drawn picture of pRenderTexture, or plain vertex colours when both are null.
    // Vertex colours multiply the texture.
    virtual void DrawGeometry(const Texture2D* pTexture, RenderTexture* pRenderTexture, const UIVertex* pVertices, int pVertexCount,
                              const int* pIndices, int pIndexCount) = 0;
    // Limits drawing to pClip (target pixels); null draws everywhere.
    virtual void SetClipRect(const Rect* pClip) = 0;
    // Pixels of an area inside the target, rows bottom to top; empty when the area is not inside.
    virtual std::vector<Color32> ReadPixels(int pX, int pY, int pWidth, int pHeight) = 0;
    // How the following fills, textures and meshes combine with the target (Alpha until set).
    // Callers that change it set it back to Alpha when done.
    void SetBlendMode(BlendMode pMode) { mBlendMode = pMode; }
    BlendMode blendMode() const { return mBlendMode; }
    // Shows the frame (a window backend); nothing for off-screen targets.
    virtual void Present() {}

    // Writes the current frame as an image file of the kind its extension names (ImageFileKindOf);
    // false (and logged, naming the file) on failure or an extension of no kind. For the screen
    // of a headless run that draws no frames by itself, the scene is drawn first.
    bool Screenshot(const std::string& pPath);

    // The image kinds a screenshot is written as: ".png", or ".jpg" / ".jpeg" (any case).
    enum class ImageFileKind { None, Png, Jpeg };
    static ImageFileKind ImageFileKindOf(const std::string& pPath);

    // The screen's renderer. Without an installed one (headless runs and tests), an off-screen
    // one of the screen's size is made, and made again when the screen size changes.
    static Renderer& screen();
    static void SetScreen(std::unique_ptr<Renderer> pRenderer);
    // Whether a renderer was installed for the screen (a window), not made as a stand-in.
    static bool hasInstalledScreen();

    // What draws a whole frame (SceneRenderer::Render, installed at boot), for screenshots of a
    // screen that was not drawn this frame; and the note that a frame was drawn into a target.
    using FrameDrawer = void (*)(Renderer& pTarget);
    static void SetFrameDrawer(FrameDrawer pDrawer);
    // What a frame draws over everything, before it is presented (the ad simulator's overlay);
    // the frame drawer calls it last.
    static void SetOverlayDrawer(FrameDrawer pDrawer);
    static void DrawOverlay(Renderer& pTarget);
    static void NoteFrameDrawn(const Renderer& pTarget);
    // The frame count of the last frame drawn into the screen (-1: none yet).
    static std::int64_t lastScreenFrame();

protected:
    // Whether this renderer was made to stand in for a missing screen.
    bool mStandIn = false;
    BlendMode mBlendMode = BlendMode::Alpha;
};

} // namespace Eng
