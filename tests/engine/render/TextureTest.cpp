/*
 * Checks texture, sprite, renderer and image codec behaviour through small images whose pixel
 * values can be worked out by hand. Pixels go in through SetPixel, FillRect or encoded bytes and
 * are read back, with row 0 at the bottom throughout. Refused input is tested by its return value,
 * by the state left behind and, where an EngineHost is in place, by the text it logged. The tests
 * are independent of each other, except that the active render texture is set globally and has to
 * be cleared again.
 */
#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/EngineHost.h"

using Eng::Color;
using Eng::Color32;
using Eng::Rect;
using Eng::Texture2D;
using Eng::TextureFormat;

using LorqTest::ExpectNear;

namespace {

// A 3 x 2 texture whose every pixel differs, alpha included.
Texture2D MakePattern() {
    Texture2D tex(3, 2);
    // Red is 1, 41 or 81 by column and green 2 or 102 by row, so a swapped row or column changes
    // the pixels. Alpha runs from 255 at (0, 0) down to 75 at (2, 1).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.SetPixel(x, y,
                         Color32(static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(100 * y + 2), 7,
                                 static_cast<std::uint8_t>(255 - 60 * (x + y))));
    return tex;
}

TEST(TextureTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    const Texture2D src = MakePattern();
    const std::vector<std::uint8_t> png = src.EncodeToPNG();
    // The PNG signature alone is 8 bytes, and this must stop the test before png[1] is read from a
    // shorter buffer.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P'); // "\x89PNG"

    // Starts at 1 x 1 so that the size checked below can only come from the loaded image.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.format(), TextureFormat::RGBA32);
    EXPECT_EQ(back.GetPixels32(), src.GetPixels32());

    // Without alpha: three channels, decoded as opaque RGB24.
    Texture2D rgb(2, 2, TextureFormat::RGB24);
    // RGB24 has no room for the 0.2 alpha, so the pixel reads back with alpha 255.
    rgb.SetPixel(1, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(rgb.GetPixel32(1, 0), Color32(255, 0, 0, 255));
    Texture2D rgbBack(1, 1);
    ASSERT_TRUE(rgbBack.LoadImage(rgb.EncodeToPNG()));
    // The loaded format follows the channels in the file: RGBA32 for the pattern above, RGB24
    // here.
    EXPECT_EQ(rgbBack.format(), TextureFormat::RGB24);
    EXPECT_EQ(rgbBack.GetPixels32(), rgb.GetPixels32());
}

TEST(TextureTest, JpgDecodesAndBadDataIsRefused) {
    LorqTest::EngineHost host;
    Texture2D grey(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) grey.SetPixel(x, y, Color(0.5f, 0.5f, 0.5f, 1));
    Texture2D jpg(1, 1);
    ASSERT_TRUE(jpg.LoadImage(grey.EncodeToJPG(90)));
    EXPECT_EQ(jpg.width(), 8);
    EXPECT_EQ(jpg.format(), TextureFormat::RGB24);
    // The tolerance of 0.03 is between 7 and 8 steps of an 8-bit channel.
    EXPECT_NEAR(jpg.GetPixel(3, 3).g, 0.5f, 0.03f); // lossy, but close

    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    Texture2D kept = MakePattern();
    EXPECT_FALSE(kept.LoadImage(junk));
    // Empty data is told apart from unreadable data: each has its own log message, both checked
    // below.
    EXPECT_FALSE(kept.LoadImage({}));
    EXPECT_EQ(kept.width(), 3); // a failed load leaves the texture as it was
    EXPECT_TRUE(host.LogContains("Texture2D.LoadImage: not a PNG, JPEG or TGA image"));
    EXPECT_TRUE(host.LogContains("Texture2D.LoadImage: no image data."));
}

TEST(TextureTest, BilinearSamplingBlendsTheFourNearestTexels) {
    // 2 x 2: black, white along the bottom; red, blue along the top.
    Texture2D tex(2, 2);
    tex.SetPixel(0, 0, Color(0, 0, 0, 1));
    tex.SetPixel(1, 0, Color(1, 1, 1, 1));
    tex.SetPixel(0, 1, Color(1, 0, 0, 1));
    tex.SetPixel(1, 1, Color(0, 0, 1, 1));
    struct Case {
        float u, v;
        Color expected;
    };
    // Texel centres lie at 0.25 and 0.75. At (0.5, 0.5) all four texels weigh a quarter: red (0 +
    // 1 + 1 + 0) / 4 = 0.5, green 1 / 4 = 0.25, blue (0 + 1 + 0 + 1) / 4 = 0.5.
    const Case cases[] = {
        {0.25f, 0.25f, {0, 0, 0, 1}},         // texel centre
        {0.75f, 0.75f, {0, 0, 1, 1}},         // texel centre
        {0.5f, 0.25f, {0.5f, 0.5f, 0.5f, 1}}, // halfway along the bottom row
        {0.5f, 0.5f, {0.5f, 0.25f, 0.5f, 1}}, // the average of all four
        {0, 0, {0, 0, 0, 1}},                 // clamped at the edge
        {1, 0.25f, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "u=" << c.u << " v=" << c.v);
        ExpectNear(tex.GetPixelBilinear(c.u, c.v), c.expected);
    }
    tex.wrapMode = Eng::TextureWrapMode::Repeat;
    // u = 0 is half a texel left of the first centre, so black in column 0 blends evenly with
    // white from column 1.
    ExpectNear(tex.GetPixelBilinear(0, 0.25f), {0.5f, 0.5f, 0.5f, 1}); // wraps to the right column
    EXPECT_EQ(tex.GetPixel32(2, 0), tex.GetPixel32(0, 0));
}

TEST(TextureTest, SetPixels32RefusesAWrongCount) {
    LorqTest::EngineHost host;
    Texture2D tex(2, 2);
    EXPECT_FALSE(tex.SetPixels32(std::vector<Color32>(3)));
    EXPECT_TRUE(host.LogContains("Texture2D.SetPixels32: 3 pixels given, the texture has 4."));
    EXPECT_TRUE(tex.SetPixels32(std::vector<Color32>(4, Color32(1, 2, 3, 4))));
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32(1, 2, 3, 4));
}

TEST(TextureTest, SpritesCoverATextureRectangle) {
    LorqTest::EngineHost host;
    auto tex = std::make_shared<Texture2D>(64, 32);
    // The pivot is given as a fraction of the rectangle and kept in pixels: 0.5 * 32 = 16. The
    // size is in units, 32 pixels making 0.32.
    auto sprite = Eng::Sprite::Create(tex, Rect(16, 0, 32, 32), {0.5f, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot(), Eng::Vector2(16, 0));
    EXPECT_EQ(sprite->size(), Eng::Vector2(0.32f, 0.32f));
    // 40 + 32 = 72 runs past the 64-pixel width, so no sprite is made.
    EXPECT_EQ(Eng::Sprite::Create(tex, Rect(40, 0, 32, 32), {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Eng::Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), nullptr);
    EXPECT_TRUE(host.LogContains("is not inside the 64 x 32 texture"));
}

TEST(HeadlessRendererTest, DrawsAndReadsBackWithTheOriginAtTheLowerLeft) {
    Eng::HeadlessRenderer target(40, 30);
    ASSERT_TRUE(target.valid());
    target.Clear({0, 0, 0, 255});
    target.FillRect(Rect(5, 2, 10, 4), {255, 0, 0, 255}); // near the bottom
    const auto all = target.ReadPixels(0, 0, 40, 30);
    ASSERT_EQ(all.size(), 1200u);
    // Pixels come row by row from the bottom: (5, 2) is at 2 * 40 + 5 = 85.
    auto at = [&](int x, int y) { return all[static_cast<size_t>(y) * 40 + x]; };
    // The rectangle fills x 5 to 14 and y 2 to 5. Both far corners are tested, then the pixels
    // just outside.
    EXPECT_EQ(at(5, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(14, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(4, 2), Color32(0, 0, 0, 255));
    EXPECT_EQ(at(15, 5), Color32(0, 0, 0, 255));
    EXPECT_EQ(at(5, 6), Color32(0, 0, 0, 255));
    EXPECT_EQ(at(5, 27), Color32(0, 0, 0, 255)); // not mirrored to the top
    // 30 + 20 passes the width of 40. The renderer returns nothing at all here, whereas
    // Texture2D::ReadPixels keeps the part that is inside.
    EXPECT_TRUE(target.ReadPixels(30, 0, 20, 5).empty());

    // A texture drawn one to one lands pixel for pixel, the right way up.
    Texture2D tex(2, 2);
    // Green and blue sit on one diagonal and white on the other, so a flip in either direction
    // would put white at drawn[0] and drawn[3].
    tex.SetPixel(0, 0, Color(0, 1, 0, 1));
    tex.SetPixel(1, 1, Color(0, 0, 1, 1));
    tex.SetPixel(1, 0, Color(1, 1, 1, 1));
    tex.SetPixel(0, 1, Color(1, 1, 1, 1));
    target.DrawTexture(tex, Rect(0, 0, 2, 2), Rect(20, 20, 2, 2));
    const auto drawn = target.ReadPixels(20, 20, 2, 2);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], Color32(0, 255, 0, 255));
    EXPECT_EQ(drawn[3], Color32(0, 0, 255, 255));
}

TEST(HeadlessRendererTest, ReadPixelsFromTheActiveRenderTextureAndClipsOutside) {
    LorqTest::EngineHost host;
    Eng::RenderTexture rt(16, 16);
    rt.renderer().Clear({0, 0, 255, 255});
    rt.renderer().FillRect(Rect(0, 0, 4, 4), {255, 255, 0, 255});
    // Texture2D::ReadPixels takes no source argument; it reads from whichever render texture is
    // active.
    Eng::RenderTexture::SetActive(&rt);
    Texture2D tex(8, 8);
    tex.ReadPixels(Rect(2, 2, 8, 8), 0, 0);
    // Texture pixel (x, y) comes from target pixel (x + 2, y + 2). So (1, 1) is the yellow
    // square's last pixel (3, 3), and (2, 2) is already blue.
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 255, 0, 255));
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32(255, 255, 0, 255));
    EXPECT_EQ(tex.GetPixel32(2, 2), Color32(0, 0, 255, 255));
    EXPECT_TRUE(host.errors.empty());

    // Reaching past the target's edge: the inside part is read, the rest stays, and it is logged.
    Texture2D part(8, 8);
    part.ReadPixels(Rect(12, 12, 8, 8), 0, 0);
    // Only 16 - 12 = 4 pixels each way are inside: (3, 3) reads the target's corner (15, 15),
    // while (4, 4) keeps its initial zeros.
    EXPECT_EQ(part.GetPixel32(3, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(part.GetPixel32(4, 4), Color32(0, 0, 0, 0));
    EXPECT_TRUE(host.LogContains("Texture2D.ReadPixels: the area (12, 12, 8, 8) reaches outside"));
    // The active target is held by pointer and rt is a local, so it is cleared before rt is
    // destroyed.
    Eng::RenderTexture::SetActive(nullptr);
}

} // namespace

// An image whose header claims a huge size is refused before any pixel buffer is made.
TEST(ImageCodecTest, HugeDeclaredSizesAreRefusedFromTheHeader) {
    // Builds just a PNG signature and header chunk, with no pixel data after it. Width and height
    // go in with the high byte first, so 100000 becomes 00 01 86 A0.
    auto png = [](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (std::uint32_t v : {w, h})
            for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        return b;
    };
    struct Case {
        std::uint32_t w, h;
        bool refusedForSize;
    };
    // Width and height each pass the limit alone, and 0xFFFFFFFF would be negative as a signed
    // int. The 16 x 16 case also fails to decode, but must not give the size as its reason.
    for (const Case& c : {Case{100000, 10, true}, Case{10, 9000, true}, Case{0xFFFFFFFFu, 1, true}, Case{16, 16, false}}) {
        const auto bytes = png(c.w, c.h);
        int w = 0, h = 0;
        ASSERT_TRUE(Eng::ImageCodec::PeekSize(bytes.data(), bytes.size(), w, h));
        Eng::DecodedImage image;
        std::string error;
        EXPECT_FALSE(Eng::ImageCodec::Decode(bytes.data(), bytes.size(), image, error)); // truncated either way
        EXPECT_EQ(error.find("more than 8192 a side") != std::string::npos, c.refusedForSize) << error;
        EXPECT_TRUE(image.rgba.empty());
    }
}
