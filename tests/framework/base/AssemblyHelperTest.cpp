/*
 * Registers a few classes under component and class names, then checks which lookups create an
 * object and which give null. The fixture adds the registrations before each test and removes them
 * afterwards, because they are reached through static calls and would otherwise carry over into
 * later tests. A lookup succeeds when the component name, the class name and the requested type
 * all fit.
 */
#include "framework/base/AssemblyHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace Lorq {
namespace {

struct Runtime {
    virtual ~Runtime() = default;
    virtual std::string Name() const = 0;
};
struct Adapter {
    virtual ~Adapter() = default;
};
struct MaxRuntime : Runtime {
    std::string Name() const override { return "max"; }
};
struct GameSide : Adapter {};

class AssemblyHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runtime is declared as a base here, so a request for either Runtime or MaxRuntime
        // succeeds, while one for Adapter gives null.
        AssemblyHelper::Register<MaxRuntime, Runtime>("Velqor.Ad.Max", "Lorq.MaxRuntime");
        AssemblyHelper::Register<GameSide, Adapter>(AssemblyHelper::kCSharp, "Game.GameSide");
        // Uses a class that works under another component, so a null result for this one comes
        // from the component name and not from the class.
        AssemblyHelper::Register<MaxRuntime, Runtime>("Other.Plugin", "Lorq.MaxRuntime");
        // Component and class share one name, which is the shape GetType needs.
        AssemblyHelper::Register<MaxRuntime, Runtime>("Velqor.Types", "Velqor.Types");
    }
    void TearDown() override {
        for (const char* name : {"Velqor.Ad.Max", AssemblyHelper::kCSharp, "Other.Plugin", "Velqor.Types"})
            AssemblyHelper::Unregister(name);
    }
};

TEST_F(AssemblyHelperTest, CreatesRegisteredClassesAsTheirDeclaredTypes) {
    auto runtime = AssemblyHelper::CreateInstance<Runtime>("Velqor.Ad.Max", "Lorq.MaxRuntime");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->Name(), "max");
    EXPECT_NE(AssemblyHelper::CreateInstance<MaxRuntime>("Velqor.Ad.Max", "Lorq.MaxRuntime"), nullptr);
    EXPECT_NE(AssemblyHelper::CreateCsInstance<Adapter>("Game.GameSide"), nullptr);
}

TEST_F(AssemblyHelperTest, MissingComponentClassOrTypeYieldsNothing) {
    EXPECT_EQ(AssemblyHelper::CreateInstance<Runtime>("Velqor.Missing", "Lorq.MaxRuntime"), nullptr);
    EXPECT_EQ(AssemblyHelper::CreateInstance<Runtime>("Velqor.Ad.Max", "Lorq.Missing"), nullptr);
    // Both names exist here, so the null comes from the type check alone.
    EXPECT_EQ(AssemblyHelper::CreateInstance<Adapter>("Velqor.Ad.Max", "Lorq.MaxRuntime"), nullptr);
    // Only "Velqor" components and the game's own are indexed.
    EXPECT_EQ(AssemblyHelper::FindAssembly("Other.Plugin"), nullptr);
    EXPECT_EQ(AssemblyHelper::CreateInstance<Runtime>("Other.Plugin", "Lorq.MaxRuntime"), nullptr);
    ASSERT_NE(AssemblyHelper::FindAssembly(AssemblyHelper::kCSharp), nullptr);
}

TEST_F(AssemblyHelperTest, GetTypeLooksInTheComponentOfTheSameName) {
    const AssemblyHelper::ClassInfo* info = AssemblyHelper::GetType("Velqor.Types");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "Velqor.Types");
    // The whole name is taken as the component, so a class registered under Velqor.Ad.Max is not
    // found this way.
    EXPECT_EQ(AssemblyHelper::GetType("Lorq.MaxRuntime"), nullptr);
}

} // namespace
} // namespace Lorq
