/*
 * Checks two helpers that depend on the state of the device, which the tests set themselves. The
 * pointer test feeds positions through the host and runs a frame before each conversion to world
 * space. The network test overrides the reachability and reads the flags.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/net/Reachability.h"
#include "framework/util/GameUtil.h"
#include "support/TestHost.h"

using namespace Lorq;
using Eng::Reachability;

TEST(GameUtil, PointerToWorldAtTheTargetsDepth) {
    LorqTest::TestHost host({.bootFramework = false});
    Eng::Screen::SetResolution(720, 1280);
    auto camGo = Eng::GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -10});
    auto cam = camGo->AddComponent<Eng::Camera>();
    // The orthographic size is half the view's height, so y spans ±6.4. The width follows the
    // screen's shape: 6.4 × 720 / 1280 = 3.6, the x bounds below.
    cam->orthographicSize = 6.4f;
    auto target = Eng::GameObject::Create("target");
    target->transform()->SetPosition({3, 3, 5});

    host.PointerDown(360, 640);
    host.Frame();
    const Eng::Vector3 p = GameUtil::MousePositionToWorld(*cam, *target->transform());
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4); // 15 in front of the camera

    host.PointerUp(5000, 9000); // off the screen: a random point on it
    host.Frame();
    const Eng::Vector3 q = GameUtil::MousePositionToWorld(*cam, *target->transform());
    EXPECT_GE(q.x, -3.6f);
    EXPECT_LT(q.x, 3.6f);
    EXPECT_GE(q.y, -6.4f);
    EXPECT_LT(q.y, 6.4f);
}

TEST(GameUtil, NetworkFlagsFollowReachability) {
    struct Case {
        Reachability::Kind kind;
        bool available, wifi;
    };
    for (const Case& c : {Case{Reachability::Kind::NotReachable, false, false}, Case{Reachability::Kind::ViaCarrier, true, false},
                          Case{Reachability::Kind::ViaLocalAreaNetwork, true, true}}) {
        Reachability::SetOverride(c.kind);
        EXPECT_EQ(GameUtil::netAvailable(), c.available);
        EXPECT_EQ(GameUtil::isWifi(), c.wifi);
    }
    // The override is static and would outlast this test, so it is cleared.
    Reachability::SetOverride(std::nullopt);
}
