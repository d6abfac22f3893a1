/*
 * Pins down when a rejected promise is reported as unhandled. A subscriber made by the fixture
 * collects the message of each reported rejection, and the tests reject promises under different
 * chains, handles and handlers, then compare the collected list. Reports arrive synchronously, so
 * the list is read right after Reject or after the last handle goes.
 */
#include "engine/base/Log.hpp"
#include "engine/promise/Promise.hpp"

#include "engine/promise/Promises.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ErrorPtr;
using engine::MakeError;
using engine::Promise;

class UnhandledRejection : public ::testing::Test {
protected:
    // Declared before the subscription, so it is built first and destroyed last; the callback
    // writes to it through this.
    std::vector<std::string> messages;
    engine::Subscription subscription = engine::Promises::SubscribeUnhandledRejection(
        [this](const ErrorPtr& error) { messages.push_back(error->Message()); });
};

TEST_F(UnhandledRejection, RaisedWhenAChainEndsWithoutHandler) {
    Promise<int> source;
    // Neither callback runs: the rejection passes through both links and is reported once, where
    // the chain ends.
    source.Then([](int v) { return v + 1; }).Then([](int) {});
    source.Reject(MakeError("lost"));
    EXPECT_EQ(messages, (std::vector<std::string>{"lost"}));
}

TEST_F(UnhandledRejection, RaisedWhenTheLastHandleOfARejectedPromiseGoes) {
    {
        // The inner block sets the moment of the report: it comes when this handle is destroyed,
        // not at Reject.
        Promise<void> alone;
        alone.Reject(MakeError("dropped"));
        EXPECT_TRUE(messages.empty()) << "a kept handle may still get a handler";
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"dropped"}));
}

TEST_F(UnhandledRejection, RaisedByDoneWithoutRejectionHandlerAndByThrowingDone) {
    Promise<int> source;
    source.Done([](int) {});
    source.Reject(MakeError("at done"));
    // An exception thrown inside Done has no later promise to reject, so it is reported with the
    // exception's own text.
    Promise<int>::Resolved(1).Done([](int) { throw std::runtime_error("done threw"); });
    Promise<void>::Resolved().Progress([](float) {});
    EXPECT_EQ(messages, (std::vector<std::string>{"at done", "done threw"}));
}

TEST_F(UnhandledRejection, NotRaisedWhenHandled) {
    Promise<int> caught;
    caught.Then([](int) {}).Catch([](const ErrorPtr&) {});
    caught.Reject(MakeError("a"));

    Promise<void> withDoneHandler;
    withDoneHandler.Done([] {}, [](const ErrorPtr&) {});
    withDoneHandler.Reject(MakeError("b"));

    // Rejected first, handler attached later while the handle is kept.
    auto late = Promise<int>::Rejected(MakeError("c"));
    late.Catch([] {});

    Promise<int> recovered;
    // Returning 0 from the rejection handler turns the chain back to success, so the closing
    // Done() has nothing to report.
    recovered.Then([](int v) { return v; }, [](const ErrorPtr&) { return 0; }).Done();
    recovered.Reject(MakeError("d"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(UnhandledRejection, ProgressHandlersDoNotHandleRejection) {
    {
        Promise<void> watched;
        watched.Progress([](float) {});
        watched.Reject(MakeError("only watched"));
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"only watched"}));
}

TEST_F(UnhandledRejection, ReportedOnceAndEndsWithSubscription) {
    Promise<void> source;
    source.Done();
    source.Reject(MakeError("once"));
    EXPECT_EQ(messages.size(), 1u);

    subscription.Dispose();
    EXPECT_FALSE(subscription.IsActive());
    engine::LogCapture log;
    Promise<void>::Rejected(MakeError("nobody listens")).Done();
    EXPECT_EQ(messages.size(), 1u);
    // With no subscriber the rejection is still logged.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Exception, "Unhandled promise rejection: engine::Error: nobody listens"));
}

} // namespace
