/*
 * Checks components that build or change what is drawn: lines, sliced bars, sprite animations,
 * spaced text and numbers made of sprites. The mesh tests call OnPopulateMesh or FillMesh directly
 * and read vertices by index, so they depend on the order in which vertices are added as well as
 * on their positions. The sprite tests go through game frames or SetText and look at the sprites
 * and child objects that result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USliceBarImage.h"
#include "framework/ui/graphic/USpriteAnimationStep.h"
#include "framework/ui/graphic/USpriteRendererText.h"
#include "framework/ui/graphic/UTextSpacing.h"
#include "support/TestHost.h"

using namespace Lorq;

TEST(UImageLine, TwoPointsMakeOneQuadAndTwoHalfDiscs) {
    LorqTest::TestHost host;
    auto go = Eng::GameObject::CreateWith("Line", std::make_shared<Eng::RectTransform>());
    auto line = go->AddComponent<UImageLine>();
    line->AddPointer({0, 0});
    line->AddPointer({100, 0});
    Eng::VertexHelper vh;
    line->OnPopulateMesh(vh);
    // 4 quad corners, and per cap its centre and 10 rim points (p, 8 steps of 22 degrees, p').
    ASSERT_EQ(vh.currentVertCount(), 4 + 2 * 11);
    // Three indices per triangle: two triangles for the quad and nine for each cap, since ten rim
    // points around a centre enclose nine. That makes 60.
    EXPECT_EQ(vh.currentIndexCount(), 3 * (2 + 9 + 9));
    const auto& v = vh.vertices();
    // Corners 0 and 1 lie across the line at its start, and corner 2 is on the same side as corner
    // 0 at the far end.
    EXPECT_NEAR((v[0].position - v[1].position).magnitude(), 10, 1e-4); // 2 × radio wide
    EXPECT_NEAR((v[2].position - v[0].position).magnitude(), 100, 1e-4);
    for (int cap = 0; cap < 2; ++cap) {
        // Each cap takes 11 vertices after the four quad corners, its centre first: the centres
        // are at 4 and 15, the rims at 5 to 14 and 16 to 25. Eight steps of 22 degrees reach only
        // 176, so the tenth rim point is what closes the half disc.
        const Eng::Vector2 centre = v[4 + cap * 11].position;
        EXPECT_NEAR(centre.x, cap * 100, 1e-4);
        for (int i = 1; i <= 10; ++i) {
            const Eng::Vector2 p = v[4 + cap * 11 + i].position;
            EXPECT_NEAR((p - centre).magnitude(), 5, 1e-3);
            // The start cap lies behind the start, the end cap ahead of the end.
            if (cap == 0) EXPECT_LE(p.x, 1e-3);
            else EXPECT_GE(p.x, 100 - 1e-3);
        }
    }
    EXPECT_EQ(UImageLine::RotateVector2(90, {1, 0}, {0, 0}).y, 1);
    Eng::VertexHelper none;
    auto single = Eng::GameObject::CreateWith("Dot", std::make_shared<Eng::RectTransform>())->AddComponent<UImageLine>();
    single->AddPointer({5, 5});
    single->OnPopulateMesh(none);
    // A single point has no direction to draw along, so it adds no vertices, not even caps.
    EXPECT_EQ(none.currentVertCount(), 0);
}

TEST(USliceBarImage, FillsFromTheLeftKeepingItsCapsOrSplitsThemWhenTooShort) {
    LorqTest::TestHost host;
    auto go = Eng::GameObject::CreateWith("Bar", std::make_shared<Eng::RectTransform>());
    auto* rt = static_cast<Eng::RectTransform*>(go->transform());
    rt->SetSizeDelta({200, 40});
    // With the pivot in the lower left corner the rect runs from (0, 0) to (200, 40), so vertex
    // positions can be compared with plain bar lengths.
    rt->SetPivot({0, 0});
    auto* bar = go->AddComponent<USliceBarImage>().get();
    bar->type = Eng::Image::Type::Sliced;
    // 30-pixel caps on an 80-pixel sprite: at its left in a 160-wide sheet, or at its right.
    auto sheet = std::make_shared<Eng::Texture2D>(160, 20);
    auto alone = Eng::Sprite::Create(sheet, {0, 0, 80, 20}, {0.5f, 0.5f}, 100, {30, 0, 30, 0});
    auto inSheet = Eng::Sprite::Create(sheet, {80, 0, 80, 20}, {0.5f, 0.5f}, 100, {30, 0, 30, 0});
    struct Case {
        const char* name;
        std::shared_ptr<Eng::Sprite> sprite;
        float fill;
        float x[4]; // quad edges
        float u[4];
    };
    // The filled width is 200 times the fill. At 0.2 it is 40, less than the 60 both caps need, so
    // each gets 20 and the middle has no width. At 0.5 it is 100, which leaves 40 between whole
    // caps. The u values are pixels of the 160-wide sheet: the second sprite starts at 80, so its
    // left cap ends at (80 + 30) / 160.
    const Case cases[] = {
        {"full: caps of 30 and a middle of 140", alone, 1, {0, 30, 170, 200}, {0, 30 / 160.f, 50 / 160.f, 0.5f}},
        {"below the caps' 0.3: two 20-wide halves", alone, 0.2f, {0, 20, 20, 40}, {0, 20 / 160.f, 0.5f - 20 / 160.f, 0.5f}},
        {"empty: nothing visible", alone, 0, {0, 0, 0, 0}, {0, 0, 0.5f, 0.5f}},
        {"half, in a sheet", inSheet, 0.5f, {0, 30, 70, 100}, {0.5f, 110 / 160.f, 130 / 160.f, 1}},
    };
    // The helper is reused for every case and for the plain images after them, so each
    // OnPopulateMesh has to replace the earlier mesh; the exact counts would fail if vertices
    // piled up.
    Eng::VertexHelper vh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->sprite = c.sprite;
        bar->fillAmount = c.fill;
        bar->OnPopulateMesh(vh);
        // Three quads are written in every case, even when some have no width, so the indexing
        // below works for the empty bar too.
        ASSERT_EQ(vh.currentVertCount(), 12);
        ASSERT_EQ(vh.currentIndexCount(), 18);
        const auto& v = vh.vertices();
        for (int q = 0; q < 3; ++q) {
            // min-min, min-max, max-max, max-min over the whole height; triangles (0, 1, 2), (2, 3, 0).
            EXPECT_NEAR(v[4 * q].position.x, c.x[q], 1e-3f);
            EXPECT_NEAR(v[4 * q + 2].position.x, c.x[q + 1], 1e-3f);
            EXPECT_EQ(v[4 * q].position.y, 0);
            EXPECT_EQ(v[4 * q + 1].position.y, 40);
            EXPECT_EQ(v[4 * q + 3].position, (Eng::Vector2{v[4 * q + 2].position.x, 0}));
            EXPECT_NEAR(v[4 * q].uv.x, c.u[q], 1e-5f);
            EXPECT_NEAR(v[4 * q + 2].uv.x, c.u[q + 1], 1e-5f);
            EXPECT_EQ(v[4 * q].uv.y, 0);
            EXPECT_EQ(v[4 * q + 1].uv.y, 1);
            const int* tri = vh.indices().data() + 6 * q;
            EXPECT_EQ((std::vector<int>(tri, tri + 6)), (std::vector<int>{4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 3, 4 * q}));
        }
    }
    // Without a sprite, or not sliced, it is a plain image.
    bar->fillAmount = 0.5f;
    bar->type = Eng::Image::Type::Simple;
    bar->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 4);
    // The right edge is at the full 200 although the fill is 0.5: the fill counts only in sliced
    // mode with a sprite.
    EXPECT_EQ(vh.vertices()[2].position.x, 200);
    bar->type = Eng::Image::Type::Sliced;
    bar->sprite = nullptr;
    bar->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 4);
    // Each axis shrinks by its own factor when its borders do not fit: 30 + 30 into 40 gives 20
    // each, and 5 + 5 into 8 gives 4 each.
    EXPECT_EQ(USliceBarImage::GetAdjustedBorders({30, 5, 30, 5}, {0, 0, 40, 8}), (Eng::Vector4{20, 4, 20, 4}));
}

TEST(USpriteAnimationStep, AOnceAnimationCompletesOnceAfterItsLengthAndKeepsItsLastFrame) {
    LorqTest::TestHost host;
    auto tex = std::make_shared<Eng::Texture2D>(64, 16);
    std::vector<std::shared_ptr<Eng::Sprite>> frames;
    // Each frame is one pixel lower than the one before, so the object's height tells which sprite
    // it was last sized to.
    for (int i = 0; i < 4; ++i) frames.push_back(Eng::Sprite::Create(tex, Eng::Rect(16.0f * i, 0, 16, 16 - i), {0.5f, 0.5f}));
    auto go = Eng::GameObject::CreateWith("Anim", std::make_shared<Eng::RectTransform>());
    auto* image = go->AddComponent<Eng::Image>().get();
    auto* anim = go->AddComponent<USpriteAnimationStep>().get();
    anim->isLoop = false;
    anim->SetSprites(frames);
    int completions = 0;
    float at = -1;
    anim->onComplete = [&](Eng::GameObject* pGo) {
        ++completions;
        at = Eng::Time::time();
        EXPECT_EQ(pGo, go.get());
    };
    // Four frames in 0.5 s, so each is shown for 0.125 s.
    EXPECT_FLOAT_EQ(anim->Length(), 0.5f);
    host.Frame();
    const float start = Eng::Time::time();
    EXPECT_EQ(image->sprite, frames[0]);
    host.AdvanceGame(0.3f);
    // 0.3 / 0.125 is 2.4, so the third sprite is showing, 16 - 2 = 14 high.
    EXPECT_EQ(image->sprite, frames[2]);
    EXPECT_EQ(static_cast<Eng::RectTransform*>(go->transform())->sizeDelta(), (Eng::Vector2{16, 14})); // snapped
    host.AdvanceGame(1.0f);
    EXPECT_EQ(completions, 1);
    // The end is noticed on a frame, so it may come up to a sixtieth of a second late; the small
    // extra allows for rounding.
    EXPECT_NEAR(at - start, 0.5f, 1.0f / 60 + 1e-4);
    EXPECT_EQ(image->sprite, frames[3]);
    EXPECT_FALSE(anim->isPlay());

    anim->isLoop = true;
    anim->Play();
    // More than two rounds of the loop, with the callback from the first run still set, so a
    // completion at the end of a round would be counted.
    host.AdvanceGame(1.2f);
    EXPECT_EQ(completions, 1); // a loop does not complete
    EXPECT_TRUE(anim->isPlay());
}

TEST(UTextSpacing, ShiftsEachCharacterByItsPlaceTimesTheSpacing) {
    LorqTest::TestHost host;
    auto go = Eng::GameObject::CreateWith("Label", std::make_shared<Eng::RectTransform>());
    static_cast<Eng::RectTransform*>(go->transform())->SetSizeDelta({300, 60});
    auto* text = go->AddComponent<Eng::Text>().get();
    text->text = "abc";
    text->fontSize = 30;
    text->alignment = Eng::TextAnchor::MiddleLeft;
    Eng::VertexHelper plain;
    // Measured before the effect is added, as the reference that the character quads are compared
    // with.
    text->FillMesh(plain);
    ASSERT_EQ(plain.currentVertCount(), 4); // one quad for the whole text without the effect
    const float textWidth = plain.vertices()[2].position.x - plain.vertices()[0].position.x;

    auto* spacing = go->AddComponent<UTextSpacing>().get();
    // Sets the spacing and builds the mesh anew, so shifts cannot add up from one call to the
    // next. It reads whatever text the label holds at that moment.
    auto cellsAt = [&](float pSpacing) {
        spacing->_textSpacing = pSpacing;
        Eng::VertexHelper vh;
        text->FillMesh(vh);
        std::vector<std::pair<float, float>> cells; // left and right of each character's quad
        for (int q = 0; q * 4 < vh.currentVertCount(); ++q) {
            const auto& v = vh.vertices();
            EXPECT_EQ(v[4 * q].position.x, v[4 * q + 1].position.x);
            EXPECT_EQ(v[4 * q + 2].position.x, v[4 * q + 3].position.x);
            cells.emplace_back(v[4 * q].position.x, v[4 * q + 2].position.x);
        }
        return cells;
    };
    const auto still = cellsAt(0), spaced = cellsAt(10);
    ASSERT_EQ(still.size(), 3u);
    ASSERT_EQ(spaced.size(), 3u);
    // Unspaced, the character quads tile the text's own quad.
    EXPECT_FLOAT_EQ(still.front().first, plain.vertices()[0].position.x);
    EXPECT_FLOAT_EQ(still.back().second - still.front().first, textWidth);
    EXPECT_FLOAT_EQ(still[1].first, still[0].second);
    for (std::size_t i = 0; i < 3; ++i) {
        // The shifts are 0, 10 and 20: the first character stays put, and the text grows to the
        // right without being aligned again.
        EXPECT_FLOAT_EQ(spaced[i].first - still[i].first, 10.0f * static_cast<float>(i)) << "character " << i;
        EXPECT_FLOAT_EQ(spaced[i].second - still[i].second, 10.0f * static_cast<float>(i)) << "character " << i;
    }
    // One character: nothing to space. A disabled effect gives the text back its single quad.
    text->text = "a";
    EXPECT_EQ(cellsAt(10).front().first, plain.vertices()[0].position.x);
    spacing->SetEnabled(false);
    text->text = "abc";
    Eng::VertexHelper again;
    text->FillMesh(again);
    // The same three letters took 12 vertices while the effect was on.
    EXPECT_EQ(again.currentVertCount(), 4);
}

TEST(USpriteRendererText, LaysDigitSpritesOutCentredAndIgnoresTextsWithOtherCharacters) {
    LorqTest::TestHost host;
    auto sheet = std::make_shared<Eng::Texture2D>(64, 64);
    std::vector<std::shared_ptr<Eng::Sprite>> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(Eng::Sprite::Create(sheet, {0, 0, 40, 60}, {0.5f, 0.5f}));
    auto comma = Eng::Sprite::Create(sheet, {0, 0, 20, 60}, {0.5f, 0.5f});
    auto go = Eng::GameObject::Create("Score");
    // Layer and sorting order are set on the parent only; the children that SetText makes must
    // take them over.
    go->layer = 5;
    go->AddComponent<Eng::SpriteRenderer>()->sortingOrder = 7;
    auto* number = go->AddComponent<USpriteRendererText>().get();
    number->mAllSprite = digits;
    number->mComma = comma;
    number->mGap = 0.05f;
    host.Frame();

    number->SetText("1,234");
    Eng::Transform* t = go->transform();
    ASSERT_EQ(t->childCount(), 5);
    // Measured in sprite pixels and without the gap: four digits of 40 and a comma of 20.
    EXPECT_FLOAT_EQ(number->totalLength(), 180);
    float left = 1e9f, right = -1e9f, previousRight = -1e9f;
    for (int i = 0; i < 5; ++i) {
        Eng::GameObject* child = t->GetChild(i)->gameObject();
        auto* renderer = child->GetComponent<Eng::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(child->activeSelf());
        if (i == 0) {
            EXPECT_EQ(child->name, "SpriteText"); // the others are copies of it
        }
        EXPECT_EQ(child->layer, 5);
        EXPECT_EQ(renderer->sortingOrder, 7);
        EXPECT_EQ(renderer->sprite, i == 1 ? comma : digits[std::string("1,234")[i] - '0']);
        // A hundred pixels make one unit, so a digit reaches 0.2 to each side of its position and
        // the comma 0.1.
        const float half = renderer->sprite->rect().width * 0.01f / 2, x = t->GetChild(i)->localPosition().x;
        if (i > 0) {
            EXPECT_NEAR(x - half, previousRight - 0.05f, 1e-5f); // neighbours overlap by the gap
        }
        previousRight = x + half;
        left = std::min(left, x - half);
        right = std::max(right, x + half);
    }
    EXPECT_NEAR(left, -right, 1e-5f); // centred on the object
    // 180 pixels are 1.8 units, and the four overlaps between five characters take off 0.2, so the
    // number spans -0.8 to 0.8.
    EXPECT_NEAR(right - left, 1.8f - 4 * 0.05f, 1e-5f);

    std::vector<Eng::Vector3> before;
    for (int i = 0; i < 5; ++i) before.push_back(t->GetChild(i)->localPosition());
    // There is no sprite for the letter, so the whole text is refused before anything changes. The
    // old number stays complete, including its fifth character, and the second place keeps its
    // comma instead of getting the digit 2.
    number->SetText("12a4");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(t->GetChild(i)->gameObject()->activeSelf());
        EXPECT_EQ(t->GetChild(i)->localPosition(), before[i]);
    }
    EXPECT_EQ(t->GetChild(1)->gameObject()->GetComponent<Eng::SpriteRenderer>()->sprite, comma);

    number->SetText("9");
    // Spare children are hidden, not destroyed, and the one left in use is centred again.
    EXPECT_EQ(t->childCount(), 5);
    EXPECT_TRUE(t->GetChild(0)->gameObject()->activeSelf());
    EXPECT_NEAR(t->GetChild(0)->localPosition().x, 0, 1e-5f);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(t->GetChild(i)->gameObject()->activeSelf());
}

TEST(USpriteRendererText, CopiesItsFirstChildForMoreCharacters) {
    LorqTest::TestHost host;
    auto sheet = std::make_shared<Eng::Texture2D>(64, 64);
    auto go = Eng::GameObject::Create("Combo");
    go->AddComponent<Eng::SpriteRenderer>();
    auto* number = go->AddComponent<USpriteRendererText>().get();
    for (int d = 0; d < 10; ++d) number->mAllSprite.push_back(Eng::Sprite::Create(sheet, {0, 0, 50, 50}, {0.5f, 0.5f}));
    auto first = Eng::GameObject::Create("Digit", go->transform());
    // Height, scale and sorting order are set on this child alone, so finding them on all three
    // shows that the new ones are copies of it.
    first->transform()->SetLocalPosition({0, 0.3f, 0});
    first->transform()->SetLocalScale({2, 2, 1});
    first->AddComponent<Eng::SpriteRenderer>()->sortingOrder = 3;
    host.Frame();
    number->SetText("100");
    ASSERT_EQ(go->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Eng::Transform* child = go->transform()->GetChild(i);
        EXPECT_EQ(child->gameObject()->GetComponent<Eng::SpriteRenderer>()->sortingOrder, 3);
        EXPECT_FLOAT_EQ(child->localPosition().y, 0.3f);
        // The centres are at -0.5, 0 and 0.5. The step is the sprite's 50 pixels, or 0.5 units;
        // the child's scale of 2 does not widen it.
        EXPECT_FLOAT_EQ(child->localPosition().x, -0.5f + 0.5f * static_cast<float>(i));
        EXPECT_EQ(child->localScale(), (Eng::Vector3{2, 2, 1}));
    }
}
