/*
 * Registers a three-class inheritance chain with the registry, then asks it to create objects from
 * a name, name an existing object and answer subclass questions. The tests never register the
 * chain themselves: they rely on the ENGINE_CONTENT_TYPE blocks, whose Base calls supply the links
 * that the subclass table walks.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Component.h"

namespace {

class RegBase : public Engine::Component {};
class RegMiddle : public RegBase {};
class RegLeaf : public RegMiddle {};

}  // namespace

// The declared bases repeat the C++ inheritance above and must change with it. Abstract is what
// makes Create("RegBase") return null although the name is registered.
ENGINE_CONTENT_TYPE(RegBase) { type.Base<Engine::Component>().Abstract(); }
ENGINE_CONTENT_TYPE(RegMiddle) { type.Base<RegBase>(); }
ENGINE_CONTENT_TYPE(RegLeaf) { type.Base<RegMiddle>(); }

namespace {

using Engine::TypeRegistry;

TEST(TypeRegistry, CreatesByNameAndNamesItsObjects) {
    auto leaf = TypeRegistry::Create("RegLeaf");
    ASSERT_NE(dynamic_cast<RegLeaf*>(leaf.get()), nullptr);
    EXPECT_EQ(TypeRegistry::NameOf(*leaf), "RegLeaf");
    EXPECT_EQ(TypeRegistry::Create("RegBase"), nullptr);  // abstract
    EXPECT_EQ(TypeRegistry::Create("NoSuchClass"), nullptr);
}

struct SubclassCase {
    const char* type;
    const char* base;
    bool expected;
};
void PrintTo(const SubclassCase& c, std::ostream* os) { *os << c.type << " < " << c.base; }

class TypeRegistrySubclass : public ::testing::TestWithParam<SubclassCase> {};

TEST_P(TypeRegistrySubclass, FollowsTheBaseChain) {
    EXPECT_EQ(TypeRegistry::IsSubclassOf(GetParam().type, GetParam().base), GetParam().expected);
}

// A class counts as its own subclass, the relation runs one way only, and an unregistered name
// such as "Nope" yields false instead of an error.
INSTANTIATE_TEST_SUITE_P(Table, TypeRegistrySubclass,
                         ::testing::Values(SubclassCase{"RegLeaf", "RegLeaf", true}, SubclassCase{"RegLeaf", "RegBase", true},
                                           SubclassCase{"RegLeaf", "Component", true}, SubclassCase{"RegLeaf", "Object", true},
                                           SubclassCase{"RegBase", "RegLeaf", false}, SubclassCase{"RegLeaf", "Asset", false},
                                           SubclassCase{"RegLeaf", "Nope", false}));

TEST(TypeRegistry, RegisteringAClassTwiceIsAProgrammingError) {
    EXPECT_THROW(Engine::TypeBuilder<RegLeaf>::Register(nullptr), std::logic_error);
    // A different C++ type under a taken name collides just as the same class does.
    EXPECT_THROW(Engine::TypeBuilder<int>::Register(nullptr, "RegLeaf"), std::logic_error);
}

}  // namespace
