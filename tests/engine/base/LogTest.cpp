/*
 * Exercises the static Log through LogCapture, which records lines while it is in scope, and
 * through a log file read back from disk. Captures can nest, and they also decide whether stderr
 * is quiet, so their scopes matter as much as the calls made inside them. The last test logs from
 * several threads into one capture.
 */
#include "engine/base/Log.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsExactLinesWithLevels) {
    LogCapture capture;
    Log::Info("loader promise success!");
    Log::Error("Showing Banner");
    Log::Exception("trying to reset a PromiseLoader that is still in use.");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Level, LogLevel::Info);
    EXPECT_EQ(lines[0].Text, "loader promise success!");
    EXPECT_EQ(lines[1].Level, LogLevel::Error);
    EXPECT_EQ(lines[2].Level, LogLevel::Exception);
    // ContainsExact needs both the level and the whole text to match, while Contains accepts a
    // part of the text.
    EXPECT_TRUE(capture.ContainsExact(LogLevel::Error, "Showing Banner"));
    EXPECT_FALSE(capture.ContainsExact(LogLevel::Info, "Showing Banner"));
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "still in use"));
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, CompositeFormatsWithPositionalSlots) {
    LogCapture capture;
    Log::Info("{0} , Async load progress = {1}", "zem::core::SceneLoader", 0.5f);
    Log::Error("{1} before {0}, {0} again", "a", "b");
    // A plain message keeps its braces.
    Log::Info("literal {0} stays");
    // fmt::runtime puts off the format check until the call. Slot 1 has no argument here, and the
    // line is still logged, with its raw text and the error appended, instead of throwing.
    Log::Exception(fmt::runtime("{0} and {1}"), 1);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, "zem::core::SceneLoader , Async load progress = 0.5");
    EXPECT_EQ(lines[1].Text, "b before a, a again");
    EXPECT_EQ(lines[2].Text, "literal {0} stays");
    EXPECT_TRUE(lines[3].Text.starts_with("{0} and {1} [format error:")) << lines[3].Text;
}

TEST(Log, CountsAndNestedCaptures) {
    LogCapture outer;
    Log::Info("one");
    {
        // The inner capture sees only lines logged during its own life and does not take them from
        // the outer one.
        LogCapture inner;
        Log::Info("two");
        Log::Info("two");
        EXPECT_EQ(inner.Count(LogLevel::Info, "two"), 2u);
        EXPECT_EQ(inner.Count(LogLevel::Info, "one"), 0u);
    }
    Log::Error("three");
    // One "one" and two "two" make three; the lines logged inside the inner scope count here too.
    EXPECT_EQ(outer.Count(LogLevel::Info), 3u);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
}

TEST(Log, CaptureQuietsStderrAndRestoresIt) {
    // The checks below rely on stderr starting out loud, so a capture left over from elsewhere
    // would make them meaningless.
    ASSERT_FALSE(Log::IsStderrQuiet());
    {
        LogCapture quiet;
        EXPECT_TRUE(Log::IsStderrQuiet());
        {
            // Passing false asks for no quieting, but it does not undo the quiet set by the
            // enclosing capture.
            LogCapture loud(false);
            EXPECT_TRUE(Log::IsStderrQuiet()) << "a loud capture leaves the setting as it found it";
        }
    }
    EXPECT_FALSE(Log::IsStderrQuiet());
}

TEST(Log, WritesToFileWithLevelNames) {
    const zem::testsupport::TempFolder folder("quellar-log");
    const std::string path = (folder.path / "engine_log_test.txt").string();
    LogCapture quiet;
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("to the file {0}", 1);
    Log::Exception("bad thing");
    // Closed before the file is read back, and the next line is logged afterwards to show that it
    // no longer reaches the file.
    Log::CloseFile();
    Log::Info("not in the file");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[info] to the file 1\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("[exception] bad thing\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("not in the file"), std::string::npos);

    // A path below a regular file cannot be opened; the reason names it.
    const std::string blocked = path + "/sub.log";
    std::string problem;
    EXPECT_FALSE(Log::OpenFile(blocked, &problem));
    EXPECT_EQ(problem, blocked + " cannot be written: Not a directory");
    // The failure is reported twice: through the problem argument and as an Error line, which the
    // capture from the start of the test picks up.
    EXPECT_TRUE(quiet.ContainsExact(LogLevel::Error, "Cannot open the log file: " + problem));
}

TEST(Log, WorkerThreadsMayLog) {
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("worker {0} line {1}", t, i);
        });
    }
    // Joining first makes the count final; destroying a thread that is still joinable would also
    // end the program.
    for (auto& worker : workers) worker.join();
    // 4 threads times 200 lines; a lost line would lower the count.
    EXPECT_EQ(capture.Count(LogLevel::Info, "worker"), 800u);
}

} // namespace
