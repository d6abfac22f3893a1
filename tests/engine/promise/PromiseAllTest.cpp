/*
 * Tests how a list of promises is combined into one that settles synchronously with its members.
 * Members are settled by hand, some of them out of order, after handlers are attached, so the
 * captured variables show what had arrived at each point. Lists of values, of void promises and of
 * type-erased promises go through the same call.
 */
#include "engine/promise/PromiseAll.hpp"

#include "engine/promise/Promises.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ErrorPtr;
using engine::MakeError;
using engine::Promise;

TEST(PromiseAll, ResolvesWithValuesInListOrder) {
    std::vector<Promise<int>> members(3);
    std::vector<int> values;
    std::vector<float> progress;
    auto all = engine::PromiseAll(members);
    all.Progress([&](float p) { progress.push_back(p); });
    all.Then([&](const std::vector<int>& v) { values = v; });

    members[2].Resolve(30);
    members[0].ReportProgress(0.5f);
    members[0].Resolve(10);
    EXPECT_TRUE(all.IsPending());
    members[1].Resolve(20);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
    // A resolved member counts as 1 and a pending one as its last report, averaged over the list:
    // 1/3 after the third member, (1 + 0.5)/3, then 2/3. The final resolve settles the combined
    // promise and adds no fourth entry.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(progress[1], 1.5f / 3);
    EXPECT_FLOAT_EQ(progress[2], 2.0f / 3);
}

TEST(PromiseAll, EmptyListResolvesAtOnce) {
    EXPECT_TRUE(engine::PromiseAll(std::vector<Promise<int>>{}).IsResolved());
    EXPECT_TRUE(engine::PromiseAll(std::vector<Promise<void>>{}).IsResolved());
    EXPECT_TRUE(engine::PromiseAll(std::vector<engine::PromiseBase>{}).IsResolved());
}

TEST(PromiseAll, RejectsOnFirstRejectionAndTakesLaterOnes) {
    std::vector<std::string> unhandled;
    auto subscription = engine::Promises::SubscribeUnhandledRejection(
        [&](const ErrorPtr& error) { unhandled.push_back(error->Message()); });
    Promise<void> a;
    Promise<int> b;
    Promise<void> c;
    std::vector<std::string> caught;
    engine::PromiseAll(std::vector<engine::PromiseBase>{a, b, c}).Catch([&](const ErrorPtr& error) {
        caught.push_back(error->Message());
    });
    a.Resolve();
    b.Reject(MakeError("first"));
    c.Reject(MakeError("second"));
    // The rejection of b settles the combined promise, so the one of c does not reach the handler.
    EXPECT_EQ(caught, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(unhandled.empty());
}

TEST(PromiseAll, VoidListResolvesWhenAllResolve) {
    std::vector<Promise<void>> members(2);
    bool done = false;
    engine::PromiseAll(members).Then([&] { done = true; });
    members[0].Resolve();
    EXPECT_FALSE(done);
    members[1].Resolve();
    EXPECT_TRUE(done);
}

} // namespace
