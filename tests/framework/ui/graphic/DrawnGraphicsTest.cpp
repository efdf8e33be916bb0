#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/VertexHelper.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USpriteAnimationStep.h"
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
    EXPECT_EQ(vh.currentIndexCount(), 3 * (2 + 9 + 9));
    const auto& v = vh.vertices();
    EXPECT_NEAR((v[0].position - v[1].position).magnitude(), 10, 1e-4);  // 2 × radio wide
    EXPECT_NEAR((v[2].position - v[0].position).magnitude(), 100, 1e-4);
    for (int cap = 0; cap < 2; ++cap) {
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
    EXPECT_EQ(none.currentVertCount(), 0);
}

TEST(USpriteAnimationStep, AOnceAnimationCompletesOnceAfterItsLengthAndKeepsItsLastFrame) {
    LorqTest::TestHost host;
    auto tex = std::make_shared<Eng::Texture2D>(64, 16);
    std::vector<std::shared_ptr<Eng::Sprite>> frames;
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
    EXPECT_FLOAT_EQ(anim->Length(), 0.5f);
    host.Frame();
    const float start = Eng::Time::time();
    EXPECT_EQ(image->sprite, frames[0]);
    host.AdvanceGame(0.3f);
    EXPECT_EQ(image->sprite, frames[2]);
    EXPECT_EQ(static_cast<Eng::RectTransform*>(go->transform())->sizeDelta(), (Eng::Vector2{16, 14}));  // snapped
    host.AdvanceGame(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(at - start, 0.5f, 1.0f / 60 + 1e-4);
    EXPECT_EQ(image->sprite, frames[3]);
    EXPECT_FALSE(anim->isPlay());

    anim->isLoop = true;
    anim->Play();
    host.AdvanceGame(1.2f);
    EXPECT_EQ(completions, 1);  // a loop does not complete
    EXPECT_TRUE(anim->isPlay());
}
