/*
 * Plays bursts of icons from a source to a target and counts their completions. The fixture's
 * single counter is shared by all bursts of a test, so the expected numbers add up from one burst
 * to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/anim/UDiamondFlyAnim.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

struct BurstFixture : ::testing::Test {
    // Declared first, so the host exists before the objects below are created and outlives them.
    LorqTest::TestHost host;
    std::shared_ptr<Eng::GameObject> source = Ui("Chest"), target = Ui("Coins");
    int completions = 0;

    static std::shared_ptr<Eng::GameObject> Ui(const std::string& pName, Eng::Transform* pParent = nullptr) {
        return Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), pParent);
    }
    UDiamondFlyAnim* Burst(int pIcons) {
        auto go = Ui("Burst");
        // The icons are added before the component, which has them parked by the time Burst
        // returns.
        for (int i = 0; i < pIcons; ++i) Ui("Icon" + std::to_string(i), go->transform());
        auto* anim = go->AddComponent<UDiamondFlyAnim>().get();
        anim->radius = 80;
        anim->onCompelte.Add([this](UDiamondFlyAnim*) { ++completions; });
        return anim;
    }
};

} // namespace

TEST_F(BurstFixture, EveryIconArrivesOnceAndTheBurstCompletesOncePerPlay) {
    source->transform()->SetPosition({100, 200, 0});
    target->transform()->SetPosition({600, 1200, 0});
    auto* anim = Burst(5);
    EXPECT_EQ(anim->icons()[0]->localPosition().x, 10000); // parked
    anim->PlayAnim(source->transform(), target->transform());
    const auto points = anim->scatterPoints();
    ASSERT_EQ(points.size(), 5u);
    // The null source would matter if this call were taken up; the scatter, the flight and the
    // completion count must go on as if it had not been made.
    anim->PlayAnim(nullptr, target->transform()); // while playing: ignored
    host.AdvanceGame(0.5f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(completions, 0);
    // The longest burst takes 0.8 + 0.5 - 0.3 = 1.0 s, and 1.5 s have now passed.
    host.AdvanceGame(1.0f); // 0.8 s at most to scatter, 0.5 s to fly, 0.3 s overlap
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(completions, 1);
    for (auto* icon : anim->icons()) EXPECT_EQ(icon->localPosition().x, 10000);
    host.AdvanceGame(0.2f);
    EXPECT_EQ(target->transform()->localScale(), Eng::Vector3::one()); // the bumps are over

    anim->PlayAnim(source->transform(), target->transform()); // same source: same scatter points
    EXPECT_EQ(anim->scatterPoints(), points);
    host.AdvanceGame(1.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(BurstFixture, ABurstWithoutIconsOrWithoutATargetStillCompletes) {
    auto* empty = Burst(0);
    empty->PlayAnim(source->transform(), target->transform());
    // No time has been advanced: with nothing to fly, the completion comes from within PlayAnim.
    // The same holds for the missing target below, which must also leave the burst ready for
    // another play.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(empty->isPlaying());

    auto* lost = Burst(3);
    lost->PlayAnim(source->transform(), nullptr);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(lost->isPlaying());
    lost->PlayAnim(source->transform(), target->transform()); // and it can play again afterwards
    host.AdvanceGame(1.5f);
    EXPECT_EQ(completions, 3);
}
