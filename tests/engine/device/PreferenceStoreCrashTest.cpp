// A saver process is killed with SIGKILL at random instants, again and again, over one store.
// After every kill the store must open cleanly and hold one whole saved state: every key of the
// same save, and no older than the last save the saver reported as done.
#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

using engine::LogCapture;
using engine::LogLevel;
using engine::device::PreferenceStore;
using engine::device::testing::TempFolder;

namespace {

constexpr int CounterKeys = 8;

std::string CounterKey(int i) {
    return "counter" + std::to_string(i);
}

// A text whose length changes from save to save, so that saves touch a varying number of pages.
std::string BlobFor(int32_t sequence) {
    return std::string(static_cast<size_t>(sequence % 37) * 230, static_cast<char>('a' + sequence % 26));
}

// Runs in the child: saves consistent states with rising sequence numbers until it is killed,
// reporting each finished save through the pipe.
[[noreturn]] void RunSaver(const std::filesystem::path& folder, int reportFd) {
    PreferenceStore store(folder);
    if (!store.IsPersistent()) _exit(3);
    int32_t sequence = store.GetInt("sequence");
    for (;;) {
        ++sequence;
        store.SetInt("sequence", sequence);
        for (int i = 0; i < CounterKeys; ++i) store.SetInt(CounterKey(i), sequence);
        store.SetString("label", "state " + std::to_string(sequence));
        store.SetString("blob", BlobFor(sequence));
        if (!store.Save()) _exit(4);
        if (write(reportFd, &sequence, sizeof sequence) != sizeof sequence) _exit(5);
    }
}

// The highest sequence the child reported, or `fallback` when it reported none.
int32_t LastReported(int readFd, int32_t fallback) {
    int32_t last = fallback;
    int32_t value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

} // namespace

TEST(PreferenceStoreCrash, AKilledSaverAlwaysLeavesTheLastSavedStateWhole) {
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Mostly mid-run kills; a share right at the start hits the opening and WAL recovery.
    std::uniform_int_distribution<int> delayMicros(0, 12000);

    constexpr int Kills = 300;
    int32_t saved = 0; // the state the store held after the previous kill
    int killedWhileSaving = 0;
    int midRunRounds = 0;
    for (int round = 0; round < Kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunSaver(folder.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Every tenth round kills early, during the opening and WAL recovery. The others first
        // wait for one finished save, so that the kill lands mid-run however slow the machine
        // (a sanitizer build starts the saver many times slower).
        const bool early = round % 10 == 0;
        int32_t firstReport = saved;
        if (!early) {
            pollfd wait{pipeFds[0], POLLIN, 0};
            ASSERT_EQ(poll(&wait, 1, 20000), 1) << "round " << round << ": the saver finished no save in 20 s";
            ASSERT_EQ(read(pipeFds[0], &firstReport, sizeof firstReport), static_cast<ssize_t>(sizeof firstReport));
            ++midRunRounds;
        }
        const int delay = early ? delayMicros(random) / 10 : delayMicros(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with exit code " << WEXITSTATUS(status);

        const int32_t reported = LastReported(pipeFds[0], firstReport);
        close(pipeFds[0]);

        LogCapture capture;
        PreferenceStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent()) << store.LastError();
        ASSERT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Lines().front().Text;

        const int32_t sequence = store.GetInt("sequence");
        // A save may have committed just before the kill without having been reported.
        ASSERT_TRUE(sequence == reported || sequence == reported + 1)
            << "round " << round << ": store holds " << sequence << ", last reported save " << reported;
        if (sequence == reported + 1) ++killedWhileSaving;
        for (int i = 0; i < CounterKeys; ++i) ASSERT_EQ(store.GetInt(CounterKey(i)), sequence) << "round " << round;
        if (sequence > 0) {
            ASSERT_EQ(store.GetString("label"), "state " + std::to_string(sequence)) << "round " << round;
            ASSERT_EQ(store.GetString("blob"), BlobFor(sequence)) << "round " << round;
        }
        saved = sequence;
    }
    // Each mid-run round added at least one save on top of the previous state.
    EXPECT_GE(saved, midRunRounds);
    RecordProperty("saves", saved);
    RecordProperty("committedButUnreported", killedWhileSaving);
}
