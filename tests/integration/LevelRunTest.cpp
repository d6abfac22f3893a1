// `--levels`: the list's syntax and its errors, the options a series refuses, and a real series
// of two levels played by the built-in player, each from the same start, one JSON line each.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "app/LevelRunList.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Parsing runs with exceptions turned off, so a line that is not JSON becomes a discarded value
// that still counts in the size and fails is_object later. A file that cannot be opened gives an
// empty vector, the same as an empty file.
std::vector<nlohmann::json> JsonLines(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// The good texts are parsed and written back, which shows both how ranges expand and that the
// given order is kept: "5,2-3" comes back as "5,2,3", not sorted.
TEST(LevelRunListTest, ReadsItemsAndRangesAndSaysWhatIsWrong) {
    const struct {
        const char* Text;
        const char* Levels; // the list written back, one item per level
    } good[] = {
        {"7", "7"},
        {"tutorial", "tutorial"},
        {"1-3", "1,2,3"},
        {"tutorial,1-3,101-102", "tutorial,1,2,3,101,102"},
        {"5,2-3", "5,2,3"},
        {"4-4", "4"},
        {"2147483647", "2147483647"},
    };
    for (const auto& c : good) {
        std::string error;
        const auto levels = app::LevelRunList::Parse(c.Text, error);
        // An assertion, not an expectation, because the next line reads through the optional.
        ASSERT_TRUE(levels) << c.Text << ": " << error;
        EXPECT_EQ(app::LevelRunList::Format(*levels), c.Levels) << c.Text;
    }
    // Says is a fragment looked up inside the message, so the wording around it may change without
    // breaking a case. The limits are tried at their edges: 2147483647, the largest 32-bit int, is
    // accepted above and one more is refused here. In "1-5000,6000-11000" neither range passes
    // 10000, but 5000 + 5001 = 10001, so the limit has to count the whole list.
    const struct {
        const char* Text;
        const char* Says;
    } bad[] = {
        {"", "the list is empty"},
        {"1,,3", "'1,,3' has an empty item"},
        {"1-3,", "has an empty item"},
        {"0", "'0' is not a level or a range"},
        {"5-3", "'5-3' runs backwards: write the lower level first (3-5)"},
        {"1-", "'1-' is not a level or a range"},
        {"-3", "'-3' is not a level or a range"},
        {"1-2-3", "'1-2-3' is not a level or a range"},
        {"+4", "'+4' is not a level or a range"},
        {"1 ,2", "'1 ' is not a level or a range"},
        {"Tutorial", "'Tutorial' is not a level or a range"},
        {"2147483648", "'2147483648' is not a level"},
        {"1-3,2", "level 2 is named twice (in '2')"},
        {"tutorial,tutorial", "'tutorial' is named twice"},
        {"1-20000", "makes more than 10000 levels"},
        {"1-5000,6000-11000", "makes more than 10000 levels"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(app::LevelRunList::Parse(c.Text, error)) << c.Text;
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Text << ": " << error;
    }
}

// Each test gets its own fixture object and with it its own folder. The order of the two members
// matters: dir is initialised from folder.path, so folder has to be declared first.
class LevelRunTest : public ::testing::Test {
protected:
    zem::testsupport::TempFolder folder{"quellar3d-levels"};
    const fs::path dir = folder.path;
};

// Every case goes through App::Main as a command line would, and a refusal is exit code 2 plus a
// message that names the reason. The last test of this file expects 1 for a series that started
// and could not go on.
TEST_F(LevelRunTest, ASeriesRefusesWhatBelongsToOneRun) {
    const fs::path report = dir / "r.jsonl";
    const struct {
        std::vector<std::string> Args;
        const char* Says;
    } cases[] = {
        {{"--levels", "3-1", "--report", report.string()}, "--levels: '3-1' runs backwards"},
        {{"--levels", ""}, "--levels: the value is empty"},
        {{"--levels", "1-2"}, "--levels: give --report FILE"},
        {{"--levels", "1-2", "--level", "3", "--report", report.string()}, "--levels: cannot be used with --level"},
        {{"--levels", "1-2", "--frames", "60", "--report", report.string()}, "cannot be used with --frames"},
        {{"--levels", "1", "--replay", "x.jsonl", "--report", report.string()}, "cannot be used with --replay"},
        {{"--levels", "1", "--record", "x.jsonl", "--report", report.string()}, "cannot be used with --record"},
    };
    for (const auto& c : cases) {
        // The common start of the command line. The options under test are appended, so each row
        // above holds only what differs.
        std::vector<std::string> args = {"quellar3d", "--headless", "--autoplay"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(c.Says);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = app::App::Main(args, &app::GameComposer::Compose);
        // Either stream may carry the message, so both are searched. The captures also end here,
        // before the checks, so that the report of a failed check is not swallowed by them.
        const std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(out.find(c.Says), std::string::npos) << out;
    }
    // Checked once after the loop: a report written by one of the cases that name this file would
    // still be lying there.
    EXPECT_FALSE(fs::exists(report)) << "nothing ran";
    // A report file that cannot be written stops the series before any level (exit 2).
    EXPECT_EQ(
        app::App::Main({"quellar3d", "--headless", "--levels", "1", "--report", (dir / "no" / "r.jsonl").string()},
                       &app::GameComposer::Compose),
        2);
}

TEST_F(LevelRunTest, TwoLevelsGiveTwoResultsFromTheSameStart) {
    // The given data folder is the start of every level and is left as it was: the store the
    // first level's finish would write goes to a scratch copy.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before the game reads the folder.
    std::ofstream(data / "remote_config.json") << R"({"interstitial_cooldown": 45})";
    const fs::path report = dir / "levels.jsonl";
    // The same number as the "--seconds" argument below. Change both together, or the checks
    // against the cap measure the wrong limit.
    constexpr double Cap = 240.0;
    const engine::LogCapture quiet;
    ASSERT_EQ(app::App::Main({"quellar3d", "--headless", "--autoplay", "--levels", "1,tutorial", "--seconds", "240",
                              "--seed", "1", "--data-dir", data.string(), "--report", report.string()},
                             &app::GameComposer::Compose),
              0);
    const auto results = JsonLines(report);
    ASSERT_EQ(results.size(), 2u);
    // A campaign level is reported as a number and the tutorial as a string, so a reader of the
    // report has to accept both types.
    EXPECT_EQ(results[0]["level"], 1);
    EXPECT_EQ(results[1]["level"], "tutorial");
    for (const nlohmann::json& result : results) {
        SCOPED_TRACE(result.dump());
        ASSERT_TRUE(result.is_object());
        // The type is checked first because get<int> below would quietly turn a fraction such as
        // 1.5 into 1.
        for (const char* name : {"deaths", "respawns", "restarts", "launches", "frames"})
            EXPECT_TRUE(result[name].is_number_integer()) << name;
        EXPECT_TRUE(result["finished"].is_boolean());
        EXPECT_GT(result["launches"].get<int>(), 0) << "the player played";
        EXPECT_GE(result["deaths"].get<int>(), result["respawns"].get<int>()) << "a respawn follows a death";
        const double seconds = result["seconds"].get<double>();
        const float highest = result["highestY"].get<float>();
        const float endLine = result["endLineY"].get<float>();
        // Both outcomes are accepted as long as the numbers agree with the flag. With an end line
        // at 100, a finished level must have reached above 95 in under 240 s, while an unfinished
        // one stays below 100 and ends within 0.05 s of 240. Only level 1 is required to finish,
        // after the loop.
        if (result["finished"].get<bool>()) {
            EXPECT_LT(seconds, Cap);
            EXPECT_GT(highest, endLine - 5.0f) << "finished at the end line";
        } else {
            EXPECT_NEAR(seconds, Cap, 0.05) << "an unfinished level runs to the cap";
            EXPECT_LT(highest, endLine);
        }
    }
    EXPECT_TRUE(results[0]["finished"].get<bool>()) << "the player clears level 1 within the cap";

    // Played alone, level 1 gives the same result: nothing carries over from one level to the next.
    const fs::path alone = dir / "alone.jsonl";
    // The data folder is the one the series used, so this run also shows that the series left it
    // fit to start from. No --seed is given here, so the results match only if a run without one
    // plays level 1 as seed 1 does.
    ASSERT_EQ(app::App::Main({"quellar3d", "--headless", "--autoplay", "--levels", "1", "--seconds", "240",
                              "--data-dir", data.string(), "--report", alone.string()},
                             &app::GameComposer::Compose),
              0);
    auto again = JsonLines(alone);
    ASSERT_EQ(again.size(), 1u);
    // The frame count is left out: it counts the whole run, the boot included, which this
    // comparison is not about. What is played, from the first playable frame on, must match.
    nlohmann::json first = results[0];
    first.erase("frames");
    again[0].erase("frames");
    EXPECT_EQ(again[0], first);

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(data)) kept.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"quellar3d.lock", "remote_config.json"})) << "no store was written there";
}

TEST_F(LevelRunTest, ASeriesThatCannotGoOnSaysWhyAndKeepsItsResults) {
    const fs::path report = dir / "levels.jsonl";
    // Both halves use the same arguments and the same report path. Two seconds per level keep the
    // series short, since no level has to be finished here.
    const std::vector<std::string> args = {"quellar3d", "--headless", "--autoplay", "--levels",     "1-3",
                                           "--seconds", "2",          "--report",   report.string()};
    {
        // No game: the level never becomes playable.
        engine::LogCapture log;
        // A composer that does nothing leaves the runtime without a game, so the series has to
        // give up by its own time limit.
        EXPECT_EQ(app::App::Main(args, [](engine::Runtime&, const app::AppOptions&) {}), 1);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "Levels: level 1 was not playable 120 s after its run began"));
        EXPECT_TRUE(JsonLines(report).empty());
    }
    {
        // The second level's run is ended from outside (as a closed window or Ctrl-C would).
        int runs = 0;
        // Declared outside the lambda so that the hook's subscription outlives the call of the
        // composer that makes it.
        engine::Subscription quit;
        const app::App::Composer compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
            app::GameComposer::Compose(runtime, options);
            // The composer is called anew for each level's run, so the count tells which level is
            // starting. Only the second run gets the hook.
            if (++runs == 2)
                quit = runtime.AddHook(engine::FramePhase::EndOfFrame, [&runtime] {
                    // The comparison is for equality, so the count has to pass through 150 during
                    // the second run for the quit to be requested.
                    if (engine::Time::FrameCount() == 150) runtime.RequestQuit();
                });
        };
        engine::LogCapture log;
        EXPECT_EQ(app::App::Main(args, compose), 1);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "Levels: stopped during level 2; the results before it are in"));
        const auto results = JsonLines(report);
        // The line of level 1 was already written when level 2 was stopped, and the failure does
        // not take it back.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["level"], 1);
        EXPECT_EQ(runs, 2) << "level 3 is not started";
    }
}

} // namespace
