/*
 * Checks the readable names made from C++ types, in full and short form, against exact strings.
 * The sample types cover nesting, template arguments and inheritance. A name can be asked for by
 * template argument, by type_index or from an object, and the first two must lead to the same
 * stored string.
 */
#include "engine/base/TypeName.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

namespace zem::quellar::view {
struct BootstrapMediator {
    struct BootstrapStateLoadPopup {};
};
template <typename T>
struct Pool {};
// The virtual destructor makes the type polymorphic; without it typeid on a base reference would
// give StateBase.
struct StateBase {
    virtual ~StateBase() = default;
};
struct GamePlayStateDeath : StateBase {};
} // namespace zem::quellar::view

namespace {

namespace view = zem::quellar::view;

TEST(TypeName, FullNamesOfNestedAndTemplateTypes) {
    EXPECT_EQ(engine::TypeName<view::BootstrapMediator::BootstrapStateLoadPopup>(),
              "zem::quellar::view::BootstrapMediator::BootstrapStateLoadPopup");
    EXPECT_EQ(engine::TypeName<view::Pool<view::BootstrapMediator>>(),
              "zem::quellar::view::Pool<zem::quellar::view::BootstrapMediator>");
    EXPECT_EQ(engine::TypeName<int>(), "int");
}

TEST(TypeName, TypeIndexKeysNameTheSameTypeAsTheirTypeInfo) {
    const std::type_index key(typeid(view::BootstrapMediator::BootstrapStateLoadPopup));
    EXPECT_EQ(engine::TypeName(key), "zem::quellar::view::BootstrapMediator::BootstrapStateLoadPopup");
    // Compares addresses, so equal text in two separate strings would fail.
    EXPECT_EQ(&engine::TypeName(key), &engine::TypeName<view::BootstrapMediator::BootstrapStateLoadPopup>())
        << "one cache serves both forms";
}

TEST(TypeName, DynamicTypeOfPolymorphicObject) {
    view::GamePlayStateDeath death;
    const view::StateBase& state = death;
    EXPECT_EQ(engine::TypeNameOf(state), "zem::quellar::view::GamePlayStateDeath");
}

TEST(TypeName, ShortNamesIgnoreTemplateArguments) {
    EXPECT_EQ(engine::ShortTypeName<view::BootstrapMediator::BootstrapStateLoadPopup>(), "BootstrapStateLoadPopup");
    EXPECT_EQ(engine::ShortTypeName<view::Pool<view::BootstrapMediator>>(),
              "Pool<zem::quellar::view::BootstrapMediator>");
    // Only a "::" outside angle brackets ends a qualifier: the one inside <c::d> is passed over
    // and the last one leaves E.
    EXPECT_EQ(engine::ShortTypeName(std::string_view("a::b<c::d>::E")), "E");
    EXPECT_EQ(engine::ShortTypeName(std::string_view("Plain")), "Plain");
}

} // namespace
