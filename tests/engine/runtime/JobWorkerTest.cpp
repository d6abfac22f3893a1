// JobWorker natively: jobs and jobs in steps run in the order posted, on a thread of their own.
#include "engine/runtime/JobWorker.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(JobWorkerTest, JobsAndSteppedJobsRunInOrderOffTheCallersThread) {
    engine::JobWorker worker("test-worker");
    EXPECT_FALSE(worker.Started()) << "no thread before the first job";
    std::mutex lock;
    std::vector<std::string> seen;
    std::thread::id ranOn;
    // Runs on the worker's thread, so the shared list and thread id are written under the lock.
    const auto note = [&](std::string what) {
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back(std::move(what));
        ranOn = std::this_thread::get_id();
    };
    worker.Post([&] { note("first"); });
    int part = 0;
    // A stepped job is called again as long as it returns true. Here ++part gives 1, 2 and then 3,
    // so it runs three times, and all parts come before the jobs posted later.
    worker.PostSteps([&] {
        note("part " + std::to_string(part));
        return ++part < 3;
    });
    worker.Post([&] { throw std::runtime_error("a job that throws does not stop the others"); });
    worker.Post([&] { note("last"); });
    // The jobs hold references to locals of this test, so they must be finished before the locals
    // are read without the lock or destroyed.
    worker.WaitIdle();
    EXPECT_TRUE(worker.Started());
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "part 0", "part 1", "part 2", "last"}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(JobWorkerTest, AnEmptyJobIsRefusedByName) {
    engine::JobWorker worker("test-worker");
    try {
        worker.PostSteps({});
        FAIL() << "an empty job was taken";
    } catch (const std::invalid_argument& error) {
        // The message has to name the offending parameter.
        EXPECT_NE(std::string(error.what()).find("'job'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(worker.Post({}), std::invalid_argument);
    // Refused jobs must not start the thread.
    EXPECT_FALSE(worker.Started());
}

} // namespace
