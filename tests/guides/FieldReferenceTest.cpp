// The reference of template fields in content/README.md is the component tables themselves: this
// test writes the list the tables describe and compares it with the README's, so neither can
// drift. On a difference it prints the block to paste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ComponentFields.h"
#include "framework/ui/UIComponentTypes.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

#ifdef LORQ_SOURCE_DIR

namespace {

constexpr const char* kBegin = "<!-- fields:begin -->\n";
constexpr const char* kEnd = "<!-- fields:end -->\n";

// One row per described kind, in name order: its template keys, inherited ones first.
std::string DescribedFields() {
    std::string out = "| kind | template fields |\n|---|---|\n";
    for (const std::string& name : Eng::ComponentRegistry::DescribedNames()) {
        const Eng::ComponentFields* table = Eng::ComponentRegistry::FindFields(name);
        if (!table) continue;
        std::string keys;
        for (const Eng::FieldInfo* f : table->All()) {
            if (!f->key) continue; // set in code only
            if (!keys.empty()) keys += ", ";
            keys += std::string("`") + f->key + "`";
        }
        out += "| `" + name + "` | " + (keys.empty() ? "—" : keys) + " |\n";
    }
    return out;
}

TEST(FieldReference, TheReadmeListsTheFieldsTheComponentTablesDescribe) {
    LorqTest::TestHost host;
    Lorq::UIComponentTypes::Register();
    const std::string readme = LorqTest::ReadFile(std::filesystem::path(LORQ_SOURCE_DIR) / "content" / "README.md");
    const std::size_t begin = readme.find(kBegin), end = readme.find(kEnd);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string documented = readme.substr(begin + std::string(kBegin).size(), end - begin - std::string(kBegin).size());
    const std::string described = DescribedFields();
    EXPECT_EQ(documented, described) << "content/README.md, between the fields markers, should read:\n" << described;
}

} // namespace

#endif
