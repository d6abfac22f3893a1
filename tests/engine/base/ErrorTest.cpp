/*
 * Checks the texts an engine error carries and how other exceptions are turned into one. A thrown
 * engine error keeps its own type when wrapped, while a foreign exception gets a type name and
 * message made up for it.
 */
#include "engine/base/Error.hpp"
#include "engine/base/TypeName.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zem::core::assets {
// Stands in for a game-side error type: it hands its own qualified name to the base, which
// FullText puts before the message.
class PoolExceededFixedSizeException : public engine::Error {
public:
    explicit PoolExceededFixedSizeException(std::string message)
        : engine::Error(engine::TypeName<PoolExceededFixedSizeException>(), std::move(message)) {}
};
} // namespace zem::core::assets

namespace {

TEST(Error, TypeNameMessageAndFullText) {
    engine::Error plain("GameState doesn't exist.");
    EXPECT_EQ(plain.TypeName(), "engine::Error");
    EXPECT_EQ(plain.Message(), "GameState doesn't exist.");
    EXPECT_STREQ(plain.what(), "GameState doesn't exist.");
    EXPECT_EQ(plain.FullText(), "engine::Error: GameState doesn't exist.");

    zem::core::assets::PoolExceededFixedSizeException pool("too many");
    EXPECT_EQ(pool.FullText(), "zem::core::assets::PoolExceededFixedSizeException: too many");
    EXPECT_NE(pool.StackTrace().find("\n  at "), std::string::npos);
}

TEST(Error, MakeErrorWrapsCaughtExceptions) {
    // Runs the thrower and wraps what it throws. MakeError is called inside the handler because
    // std::current_exception returns null outside one.
    auto wrap = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return engine::MakeError(std::current_exception());
        }
        // Reached if nothing was thrown; a null result then stands for no error.
        return engine::ErrorPtr();
    };
    auto pool = wrap([] { throw zem::core::assets::PoolExceededFixedSizeException("full"); });
    // The cast proves that the wrapped error is still the derived type and was not sliced to the
    // base.
    ASSERT_NE(std::dynamic_pointer_cast<const zem::core::assets::PoolExceededFixedSizeException>(pool), nullptr);
    EXPECT_EQ(pool->FullText(), "zem::core::assets::PoolExceededFixedSizeException: full");

    EXPECT_EQ(wrap([] { throw std::out_of_range("index 3"); })->FullText(), "std::out_of_range: index 3");
    // An int carries neither a message nor a std::exception base, so fixed texts are used.
    EXPECT_EQ(wrap([] { throw 42; })->FullText(), "unknown: Unknown exception");
    EXPECT_EQ(engine::MakeError(std::exception_ptr())->Message(), "No exception was given");
    EXPECT_EQ(engine::MakeNamedError("x::FileNotFound", "missing")->FullText(), "x::FileNotFound: missing");
}

} // namespace
