/*
 * Runs the texture helpers on real pixels: scaling, image decoding, sprites, screen capture and
 * reading back render textures. The sources are tiny and mostly drawn by the tests, so the
 * expected colors can be worked out by hand. Null, an empty size or junk bytes must give null or
 * an empty result, and some of these cases must also leave a line in the host's log. Captures
 * arrive through a callback, and only after the host has run a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "framework/util/TextureUtil.h"
#include "support/TestHost.h"

using Eng::Color;
using Eng::Color32;
using Eng::Rect;
using Eng::Texture2D;
using Lorq::TextureUtil;

namespace {

TEST(TextureUtilTest, ScaleTextureSamplesBilinearlyAtXOverWidth) {
    LorqTest::TestHost host{{.bootFramework = false}};
    // A 4 x 1 ramp 0, 1/3, 2/3, 1 in red, without alpha.
    Texture2D ramp(4, 1, Eng::TextureFormat::RGB24);
    for (int x = 0; x < 4; ++x) ramp.SetPixel(x, 0, Color(x / 3.0f, 0, 0, 1));
    auto half = TextureUtil::ScaleTexture(&ramp, 2, 1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->width(), 2);
    EXPECT_EQ(half->format(), Eng::TextureFormat::RGB24);
    EXPECT_FALSE(half->mipChain());
    // x = 0 samples u = 0 (clamped to the first texel); x = 1 samples u = 0.5, between texels 1 and 2.
    EXPECT_EQ(half->GetPixel32(0, 0), Color32(0, 0, 0, 255));
    // Halfway between 1/3 and 2/3 is 0.5, and 0.5 × 255 = 127.5 rounds to 128.
    EXPECT_EQ(half->GetPixel32(1, 0), Color32(128, 0, 0, 255));

    auto wide = TextureUtil::ScaleTexture(&ramp, 8, 2);
    EXPECT_EQ(wide->height(), 2);
    // Pixel (3, 1) of an 8 x 2 result samples u = 3/8 and v = 1/2. The expected color comes from
    // the engine's own sampler, so this line checks the coordinates, not the filtering.
    EXPECT_EQ(wide->GetPixel32(3, 1), Color32(Color(ramp.GetPixelBilinear(3 / 8.0f, 0.5f))));

    EXPECT_EQ(TextureUtil::ScaleTexture(nullptr, 2, 2), nullptr);
    EXPECT_EQ(TextureUtil::ScaleTexture(&ramp, 0, 2), nullptr);
    EXPECT_TRUE(host.LogContains("ScaleTexture: the size 0 x 2 is empty"));
}

TEST(TextureUtilTest, ByteToTextureAndGetSprite) {
    LorqTest::TestHost host{{.bootFramework = false}};
    Texture2D src(5, 3);
    // The marked pixel sits in a corner of an image with unequal sides, so that a flip or a swap
    // of the axes would move it.
    src.SetPixel(4, 2, Color(0, 1, 0, 1));
    const std::vector<std::uint8_t> png = src.EncodeToPNG();
    auto tex = TextureUtil::ByteToTexture(&png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->GetPixels32(), src.GetPixels32());

    EXPECT_EQ(TextureUtil::ByteToTexture(nullptr), nullptr);
    const std::vector<std::uint8_t> junk(32, 7);
    EXPECT_EQ(TextureUtil::ByteToTexture(&junk), nullptr);
    EXPECT_TRUE(host.LogContains("ByteToTexture: 32 bytes are not a PNG or JPG image"));

    auto sprite = TextureUtil::GetSprite(tex);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), tex);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 5, 3));
    EXPECT_EQ(sprite->normalizedPivot(), Eng::Vector2(0.5f, 0.5f));
    EXPECT_EQ(TextureUtil::GetSprite(nullptr), nullptr);
}

TEST(TextureUtilTest, ScreenCaptureReadsTheDrawnScreenAtTheEndOfTheFrame) {
    LorqTest::TestHost host;
    Eng::Screen::SetResolution(64, 48);
    Eng::Renderer& screen = Eng::Renderer::screen();
    screen.Clear({0, 0, 0, 255});
    screen.FillRect(Rect(10, 5, 20, 8), {255, 0, 0, 255});

    std::shared_ptr<Texture2D> shot;
    Lorq::TvGameAction<std::shared_ptr<Texture2D>> done;
    done.Add([&](std::shared_ptr<Texture2D> t) { shot = std::move(t); });
    TextureUtil::ScreenCapture(done);
    EXPECT_EQ(shot, nullptr); // not before the end of the frame
    host.Frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 48);
    // The rectangle starts at (10, 5) and measures 20 x 8, so it covers x 10 to 29 and y 5 to 12.
    // The first two checks hit its opposite corners, the next two the pixels just beyond its right
    // and lower edges.
    EXPECT_EQ(shot->GetPixel32(10, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(shot->GetPixel32(29, 12), Color32(255, 0, 0, 255));
    EXPECT_EQ(shot->GetPixel32(30, 12), Color32(0, 0, 0, 255));
    EXPECT_EQ(shot->GetPixel32(10, 13), Color32(0, 0, 0, 255));
    // In an image of 48 rows turned upside down, row 5 would land on 47 - 5 = 42 and show red
    // here.
    EXPECT_EQ(shot->GetPixel32(10, 42), Color32(0, 0, 0, 255)); // the right way up

    // Part of the screen, into a texture of the part's size.
    std::shared_ptr<Texture2D> part;
    // The part begins at (8, 4), so its pixel (2, 1) is the screen's (10, 5), where the red
    // starts, and (1, 1) is still black. The check relies on the earlier drawing still being on
    // the screen after a frame.
    TextureUtil::GetTexture2DFromScreen([&](std::shared_ptr<Texture2D> t) { part = std::move(t); }, Rect(8, 4, 4, 4));
    host.Frame();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->width(), 4);
    EXPECT_EQ(part->GetPixel32(1, 1), Color32(0, 0, 0, 255));
    EXPECT_EQ(part->GetPixel32(2, 1), Color32(255, 0, 0, 255));
}

TEST(TextureUtilTest, RenderTextureReadBackRestoresTheActiveTarget) {
    LorqTest::TestHost host{{.bootFramework = false}};
    Eng::RenderTexture rt(6, 4);
    rt.renderer().Clear({0, 0, 255, 255});
    rt.renderer().FillRect(Rect(0, 0, 3, 4), {255, 255, 255, 128}); // blended over blue
    Eng::RenderTexture other(2, 2);
    // With another target active, restoring the old one can be told apart from merely clearing it.
    Eng::RenderTexture::SetActive(&other);

    auto tex = TextureUtil::RenderTextureToTexture2D(&rt);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->format(), Eng::TextureFormat::ARGB32);
    EXPECT_EQ(tex->width(), 6);
    EXPECT_EQ(tex->GetPixel32(5, 3), Color32(0, 0, 255, 255));
    // White at alpha 128 over a blue without red leaves 255 × 128 / 255 = 128 in the red channel.
    EXPECT_EQ(tex->GetPixel32(0, 0).r, 128);
    EXPECT_EQ(Eng::RenderTexture::active(), &other);

    // Loading has to resize this 1 x 1 texture to 6 x 4, or the pixel lists couldn't be equal.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(TextureUtil::RenderTextureToPNG(&rt)));
    EXPECT_EQ(back.GetPixels32(), tex->GetPixels32());
    auto sprite = TextureUtil::RenderTextureToSprite(&rt);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 6, 4));

    EXPECT_EQ(TextureUtil::RenderTextureToTexture2D(nullptr), nullptr);
    EXPECT_EQ(TextureUtil::RenderTextureToSprite(nullptr), nullptr);
    EXPECT_TRUE(TextureUtil::RenderTextureToPNG(nullptr).empty());
    // The active target is static state that points to a local object, so it must be cleared
    // before that object goes out of scope.
    Eng::RenderTexture::SetActive(nullptr);
}

} // namespace
