#include "engine/promise/Promise.hpp"
#include "engine/promise/Promises.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Recorder final : engine::PromiseObserver {
    std::vector<std::string> Seen;
    void OnPromiseSettled(engine::PromiseState state, const engine::ErrorPtr& error) override {
        Seen.push_back(state == engine::PromiseState::Resolved ? "resolved" : "rejected: " + error->Message());
    }
    void OnPromiseProgress(float progress) override {
        Seen.push_back("progress " + std::to_string(progress).substr(0, 3));
    }
};

} // namespace

// An observer hears progress while pending and the settlement once, or the settlement at once
// when it comes late; a rejection it observes is handled, so none is reported as unhandled.
TEST(PromiseObserverTest, HearsProgressAndTheSettlementOnceAndTakesTheRejection) {
    int unhandled = 0;
    engine::Subscription subscription =
        engine::Promises::SubscribeUnhandledRejection([&](const engine::ErrorPtr&) { ++unhandled; });
    auto recorder = std::make_shared<Recorder>();
    {
        engine::Promise<int> value;
        const engine::PromiseBase& asBase = value;
        asBase.Observe(recorder);
        value.ReportProgress(0.5f);
        value.Resolve(3);
        value.Resolve(4); // refused: the observer is not told again

        engine::Promise<void> failed = engine::Promise<void>::Rejected(engine::MakeError(std::string("no disk")));
        failed.Observe(recorder);
    }
    EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"progress 0.5", "resolved", "rejected: no disk"}));
    EXPECT_EQ(unhandled, 0);
}
