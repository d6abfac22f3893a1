/*
 * Checks that the component reports rejected promises nobody handles, and does so just from its
 * first frame until it is destroyed.
 */
#include "game/view/boot/PromiseHandler.hpp"

#include "engine/base/Log.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/promise/Promises.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;

TEST(PromiseHandler, LogsUnhandledRejectionsAsExceptionsFromStartUntilDestroyed) {
    engine::Runtime runtime;
    // The count is static, not tied to this runtime, so the test compares with the starting value
    // instead of assuming 0.
    const std::size_t before = engine::Promises::UnhandledRejectionHandlerCount();
    engine::GameObject& holder = engine::GameObject::Create("PromiseHandler");
    holder.AddComponent<zem::quellar::view::PromiseHandler>();
    EXPECT_EQ(engine::Promises::UnhandledRejectionHandlerCount(), before); // not before Start
    runtime.RunFrame(0.02);
    EXPECT_EQ(engine::Promises::UnhandledRejectionHandlerCount(), before + 1);

    engine::LogCapture log;
    // Done() ends the chain without a Catch, which makes this rejection unhandled; the next
    // promise is caught and must stay out of the log.
    engine::Promise<int>::Rejected(engine::MakeError("save failed")).Done();
    auto handled = engine::Promise<void>::Rejected(engine::MakeError("caught one"));
    (void)handled.Catch([] {});
    EXPECT_EQ(log.Count(LogLevel::Exception, "engine::Error: save failed"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Exception, "caught one"), 0u);

    engine::Object::Destroy(holder);
    runtime.RunFrame(0.02);
    EXPECT_EQ(engine::Promises::UnhandledRejectionHandlerCount(), before);
}

} // namespace
