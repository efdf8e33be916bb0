/*
 * Checks that the typed lookups in TransformExtension, by path and by child index, return the
 * requested component or null, and that Identify resets a transform. One small tree, root with
 * Panel/Title and Plain, serves all the lookups, and only Title carries an image.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/util/TransformExtension.h"
#include "support/TestHost.h"

using Eng::GameObject;
using Lorq::TransformExtension;

namespace {

TEST(TransformExtensionTest, FindAndGetChildAnswerTheComponentOrNull) {
    LorqTest::TestHost host{{.bootFramework = false}};
    auto root = GameObject::Create("root");
    auto panel = GameObject::Create("Panel", root->transform());
    auto title = GameObject::Create("Title", panel->transform());
    auto image = title->AddComponent<Eng::Image>();
    GameObject::Create("Plain", root->transform());

    EXPECT_EQ(TransformExtension::Find<Eng::Image>(root->transform(), "Panel/Title"), image.get());
    // Three ways to get null follow: no object at the path, an object without the component, and
    // no starting transform.
    EXPECT_EQ(TransformExtension::Find<Eng::Image>(root->transform(), "Panel/Nope"), nullptr);
    EXPECT_EQ(TransformExtension::Find<Eng::Image>(root->transform(), "Plain"), nullptr);
    EXPECT_EQ(TransformExtension::Find<Eng::Image>(nullptr, "Panel"), nullptr);

    EXPECT_EQ(TransformExtension::GetChild<Eng::Image>(panel->transform(), 0), image.get());
    // Transform can be requested as the component type too; index 1 is Plain, the second child.
    EXPECT_EQ(TransformExtension::GetChild<Eng::Transform>(root->transform(), 1), root->transform()->GetChild(1));
    // Panel has a single child, so 1 is the first index past the end, and -1 lies before the
    // start.
    EXPECT_EQ(TransformExtension::GetChild<Eng::Image>(panel->transform(), 1), nullptr);
    EXPECT_EQ(TransformExtension::GetChild<Eng::Image>(panel->transform(), -1), nullptr);

    title->transform()->SetLocalPosition({4, 5, 6});
    title->transform()->SetLocalScale({3, 3, 3});
    title->transform()->SetLocalEulerAngles({10, 20, 30});
    TransformExtension::Identify(title->transform());
    EXPECT_EQ(title->transform()->localPosition(), Eng::Vector3::zero());
    EXPECT_EQ(title->transform()->localScale(), Eng::Vector3::one());
    EXPECT_EQ(title->transform()->localRotation(), Eng::Quaternion::identity());
}

} // namespace
