// `quellar3d autoplay`: the files it writes (results, table, gnuplot picture), its errors, the
// message when gnuplot is missing, and the levels shared out over child processes.
#include "app/AutoplayCommand.hpp"
#include "app/ChildProcess.hpp"
#include "app/GameComposer.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so a missing result shows up as a failed size
// check. A newline at the end of the file adds no extra entry.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) lines.push_back(line);
    return lines;
}

class AutoplayCommandTest : public ::testing::Test {
protected:
    // Runs the command in this process and returns its exit code; said receives the text written
    // to the command's stream, followed by stderr. Stdout is not captured here, so a caller that
    // needs it captures it around the call. Only the test with several jobs passes a program.
    int Run(const std::vector<std::string>& args, std::string& said, const fs::path& program = {}) {
        std::ostringstream out;
        const engine::LogCapture quiet;
        ::testing::internal::CaptureStderr();
        const int code = app::AutoplayCommand::Run(args, out, &app::GameComposer::Compose, program);
        said = out.str() + ::testing::internal::GetCapturedStderr();
        return code;
    }

    zem::testsupport::TempFolder folder{"quellar3d-autoplay"};
    const fs::path dir = folder.path;
};

TEST_F(AutoplayCommandTest, WritesResultsTableAndPlot) {
    // Without gnuplot the command returns 3 instead of 0, so the assertion below could not hold.
    if (!app::ChildProcess::FindInPath("gnuplot"))
        GTEST_SKIP() << "gnuplot is not installed (scripts/setup installs it)";
    const fs::path out = dir / "report";
    std::string said;
    ASSERT_EQ(Run({"--levels", "2,tutorial", "--seconds", "3", "--out", out.string()}, said), 0) << said;
    const auto results = Lines(out / "results.jsonl");
    // Fatal on purpose, because the next lines index into the list.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(results[0])["level"], 2);
    EXPECT_EQ(nlohmann::json::parse(results[1])["level"], "tutorial");
    const auto table = Lines(out / "results.csv");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], "index,level,finished,seconds,deaths,respawns,restarts,launches,highestY,endLineY");
    // The index column is the zero-based place in the --levels list: tutorial comes second, so its
    // row starts with 1, then 0 for not finished. rfind with position 0 tests for a prefix, which
    // leaves the remaining columns free.
    EXPECT_EQ(table[2].rfind("1,tutorial,0,3", 0), 0u) << table[2];
    const auto markdown = Lines(out / "results.md");
    ASSERT_EQ(markdown.size(), 6u) << "a summary, a blank line, the header, its rule and two rows";
    EXPECT_EQ(markdown[0].rfind("0 of 2 levels finished (2 played, at most 3 simulated seconds each, seed 1)", 0), 0u)
        << markdown[0];
    EXPECT_EQ(markdown[5].rfind("| tutorial | no | 3.0 |", 0), 0u) << markdown[5];
    std::ifstream picture(out / "difficulty.png", std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison with the eight-byte PNG
    // signature. The array has no terminator, which is why the string below is built with an
    // explicit length.
    char signature[8] = {};
    picture.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_GT(fs::file_size(out / "difficulty.png"), 5000u) << "a picture with its panels";
    EXPECT_NE(said.find("0 of 2 levels finished"), std::string::npos) << said;
}

TEST_F(AutoplayCommandTest, WithoutGnuplotTheResultsAreStillWritten) {
    const fs::path out = dir / "report";
    // Copied into a string before setenv, since the pointer from getenv may not stay valid after
    // the change. PATH is put back before the checks, so later tests can find gnuplot again.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir / "empty").c_str(), 1);
    std::string said;
    const int code = Run({"--levels", "1", "--seconds", "1", "--out", out.string()}, said);
    ::setenv("PATH", path.c_str(), 1);
    // Code 3 is distinct from 0 for full success and from 2 for a bad command line.
    EXPECT_EQ(code, 3) << "results written, no picture";
    EXPECT_NE(said.find("gnuplot is not installed"), std::string::npos) << said;
    EXPECT_EQ(Lines(out / "results.jsonl").size(), 1u);
    // The table has a header above its single row, while the JSON file has one line for each level
    // only.
    EXPECT_EQ(Lines(out / "results.csv").size(), 2u);
    EXPECT_TRUE(fs::exists(out / "difficulty.gp")) << "the script waits for gnuplot";
    EXPECT_FALSE(fs::exists(out / "difficulty.png"));
}

TEST_F(AutoplayCommandTest, BadCommandLinesSayWhatIsWrong) {
    const std::string out = (dir / "report").string();
    const struct {
        std::vector<std::string> Args;
        const char* Says;
    } cases[] = {
        {{"--out", out}, "--levels is required"},
        {{"--levels", "1-3"}, "--out is required"},
        {{"--levels", "1,x", "--out", out}, "--levels: 'x' is not a level or a range"},
        {{"--levels", "1", "--out", out, "--jobs", "0"}, "--jobs: '0' is not a whole number from 1 to 64"},
        {{"--levels", "1", "--out", out, "--seconds", "inf"}, "--seconds: 'inf' is not a number"},
        {{"--levels", "1", "--out", out, "--data-dir", (dir / "none").string()}, "is not a folder"},
    };
    for (const auto& c : cases) {
        std::string said;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Run(c.Args, said), 2) << c.Says;
        // Adds what went straight to stdout, so the message is found whichever stream carried it.
        said += ::testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(c.Says), std::string::npos) << said;
    }
}

TEST_F(AutoplayCommandTest, JobsShareTheLevelsAndKeepTheirOrder) {
    // The child processes are the game's own program, next to the test binaries' folder.
    const fs::path game = app::AutoplayCommand::ThisProgram().parent_path().parent_path() / "quellar3d";
    if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
    const fs::path out = dir / "report";
    std::string said;
    // The levels are dealt out in turn: job 1 gets the first and third entries, 3 and 2, and job 2
    // gets the second, 1. Joining the job files end to end would give 3, 2, 1 and sorting would
    // give 1, 2, 3, so the expected 3, 1, 2 proves that the requested order is restored.
    const int code = Run({"--levels", "3,1,2", "--seconds", "2", "--jobs", "2", "--out", out.string()}, said, game);
    // Code 3 is accepted only when gnuplot really cannot be found, so the sharing of levels is
    // still tested on a machine without it.
    EXPECT_TRUE(code == 0 || (code == 3 && !app::ChildProcess::FindInPath("gnuplot"))) << said;
    std::vector<int> levels;
    for (const auto& line : Lines(out / "results.jsonl"))
        levels.push_back(nlohmann::json::parse(line)["level"].get<int>());
    EXPECT_EQ(levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Lines(out / "jobs" / "job1.jsonl").size(), 2u) << "levels 3 and 2";
    EXPECT_EQ(Lines(out / "jobs" / "job2.jsonl").size(), 1u) << "level 1";
}

} // namespace
