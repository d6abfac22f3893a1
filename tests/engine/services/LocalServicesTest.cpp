// The local services' own files: the event log survives a torn last line, and a bad setting
// names itself and keeps its default.
#include "engine/base/Log.hpp"
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/services/LocalServicesConfig.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace engine::services;

// Binary mode keeps the bytes as they are, so line breaks and cut lines compare exactly. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Finds the moved tails by the prefix of their names, which is all the tests need to know of them.
// Directory order is not defined, so callers check that there is exactly one before they index the
// result.
std::vector<std::filesystem::path> CutTails(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(AnalyticsEventLog::CutTailPrefix))
            found.push_back(entry.path());
    return found;
}

TEST(AnalyticsEventLogTest, ALastLineCutShortIsMovedAsideAndTheNextEventStartsOnAFreshLine) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / AnalyticsEventLog::FileName;
    // One whole event, then a line that stops after 12 bytes without a line break, as an
    // interrupted write would leave it.
    std::ofstream(path, std::ios::binary) << "{\"name\":\"LevelStart\"}\n{\"name\":\"Lev";
    // Must exist before the event log, whose constructor moves the tail aside and reports it.
    engine::LogCapture log;
    AnalyticsEventLog eventLog(folder.Path());
    const auto tails = CutTails(folder.Path());
    ASSERT_EQ(tails.size(), 1u);
    EXPECT_EQ(ReadFile(tails[0]), "{\"name\":\"Lev") << "the cut bytes are kept, not deleted";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "its last line was cut short (12 bytes)"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, tails[0].string()));
    eventLog.Append({{"name", "LevelEnd"}});
    std::vector<std::string> problems;
    const auto events = AnalyticsEventLog::ReadAll(path, problems);
    EXPECT_TRUE(problems.empty());
    // Two events and no problem show that LevelEnd was not glued to the cut bytes, which would
    // have made one unreadable line.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "LevelEnd");

    // A reader skips a damaged line in the middle, or one nesting too deep, and says where it was.
    std::ofstream(path, std::ios::app) << "not json\n{\"name\":\"x\",\"p\":" << std::string(100'000, '[') << "\n";
    eventLog.Append({{"name", "TutorialBegin"}});
    problems.clear();
    EXPECT_EQ(AnalyticsEventLog::ReadAll(path, problems).size(), 3u);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find(":3: skipped"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(":4: skipped, Invalid JSON: arrays and objects nest deeper"), std::string::npos)
        << problems[1];
}

TEST(AnalyticsEventLogTest, AWholeLastEventKeepsItsPlaceAndALongTailIsMovedAsideWhole) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / AnalyticsEventLog::FileName;
    // The second event is complete and lacks only its line break, so the constructor adds the
    // break and moves nothing aside.
    std::ofstream(path, std::ios::binary) << "{\"name\":\"LevelStart\"}\n{\"name\":\"LevelEnd\"}";
    { AnalyticsEventLog eventLog(folder.Path()); }
    EXPECT_EQ(ReadFile(path), "{\"name\":\"LevelStart\"}\n{\"name\":\"LevelEnd\"}\n");
    EXPECT_TRUE(CutTails(folder.Path()).empty());

    // Several blocks without a line break (a file another program wrote): the whole tail goes
    // aside and the log holds what came before it.
    const std::string tail(3'000'000, 'x');
    // The file ends in a line break by now, so the tail forms an unfinished line of its own and
    // both events before it stay whole.
    std::ofstream(path, std::ios::app) << tail;
    { AnalyticsEventLog eventLog(folder.Path()); }
    // The expected text is 42 bytes long. Taking up to 100 still shows any remains of the tail,
    // yet keeps a failure message short.
    EXPECT_EQ(ReadFile(path).substr(0, 100), "{\"name\":\"LevelStart\"}\n{\"name\":\"LevelEnd\"}\n");
    const auto tails = CutTails(folder.Path());
    ASSERT_EQ(tails.size(), 1u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, 3 MB each, on a
    // mismatch.
    EXPECT_TRUE(ReadFile(tails[0]) == tail) << "the tail is kept whole";
}

TEST(AnalyticsEventLogTest, AFullLogIsRenamedAndAFreshOneBegins) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / AnalyticsEventLog::FileName;
    const auto previous = folder.Path() / AnalyticsEventLog::PreviousFileName;
    // The second argument is the size in bytes at which the log is switched. 60 events of about 28
    // bytes or more exceed 1000, so a switch must happen within the loop.
    AnalyticsEventLog eventLog(folder.Path(), 1000);
    for (int i = 0; i < 60; ++i) eventLog.Append({{"name", "LevelStart"}, {"n", i}});
    std::vector<std::string> problems;
    const auto older = AnalyticsEventLog::ReadAll(previous, problems);
    const auto newer = AnalyticsEventLog::ReadAll(path, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
    // The extra 100 bytes leave room for the line that takes the log past its limit.
    EXPECT_LE(std::filesystem::file_size(previous), 1100u);
    EXPECT_EQ(newer.back()["n"], 59);
    // The numbers must run on from one file to the other: if the older ends with n = 34, the newer
    // has to begin with 35.
    EXPECT_EQ(older.back()["n"].get<int>() + 1, newer.front()["n"].get<int>()) << "no event lost at the switch";
}

// A FIFO or a link in place of the log: refused at once and named, never waited on or written
// through; the events stay in memory.
TEST(AnalyticsEventLogTest, OnlyARegularFileIsWritten) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / AnalyticsEventLog::FileName;
    const auto target = folder.Path() / "elsewhere";
    // Read again at the end: unchanged text proves that no event was written through the link.
    std::ofstream(target) << "keep\n";
    for (const bool fifo : {true, false}) {
        // Clears the FIFO of the first pass. A path that does not exist yet is no error here, and
        // removing a link would leave its target alone.
        std::filesystem::remove(path);
        if (fifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink(target, path);
        engine::LogCapture log;
        AnalyticsEventLog eventLog(folder.Path());
        eventLog.Append({{"name", "LevelStart"}});
        eventLog.Append({{"name", "LevelEnd"}});
        EXPECT_EQ(eventLog.LinesWritten().size(), 2u);
        // The text " is a" begins the reason for a FIFO and for a link alike. Two events were
        // appended, but the refusal is reported a single time.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, path.string() + " is a"), 1u) << "logged once";
        std::vector<std::string> problems;
        EXPECT_TRUE(AnalyticsEventLog::ReadAll(path, problems).empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], path.string() + (fifo ? " is a FIFO, not a regular file"
                                                     : " is a symbolic link, which is not followed here"));
    }
    EXPECT_EQ(ReadFile(target), "keep\n");
}

TEST(LocalServicesConfigTest, EntriesOfTheWrongKindOrRangeKeepTheirDefaultsAndAreNamed) {
    engine::LogCapture log;
    // Mixes good and bad entries in the same groups: an unknown status name, text for a boolean, a
    // negative time and a rate of 3. Each bad one falls back alone, while the 4, 0.25 and 6 beside
    // them are taken.
    const auto config = LocalServicesConfig::Parse(
        R"({"reachable": false,
            "analytics": {"fetchSeconds": 4, "dependencyStatus": "Broken", "fetchFails": "yes"},
            "ads": {"loadSeconds": -1, "fillRate": 0.25, "bannerFillRate": 3, "rewardedSeconds": 6}})",
        "services.json");
    EXPECT_EQ(config.Reachable, false);
    EXPECT_FLOAT_EQ(config.Analytics.FetchSeconds, 4.0f);
    EXPECT_EQ(config.Analytics.Status, DependencyStatus::Available);
    EXPECT_FALSE(config.Analytics.FetchFails);
    // The default of 1 second, not the -1 from the text raised to 0.
    EXPECT_FLOAT_EQ(config.Ads.LoadSeconds, 1.0f);
    EXPECT_FLOAT_EQ(config.Ads.FillRate, 0.25f);
    EXPECT_FLOAT_EQ(config.Ads.BannerFillRate, 1.0f);
    EXPECT_FLOAT_EQ(config.Ads.RewardedSeconds, 6.0f);
    // Each refused entry is named by its group and key joined with a dot, after the name of the
    // source.
    for (const char* entry : {"\"analytics.dependencyStatus\"", "\"analytics.fetchFails\"", "\"ads.loadSeconds\"",
                              "\"ads.bannerFillRate\""})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("services.json: ") + entry)) << entry;

    // Drops the messages about the first text, so the check below can only match the broken one.
    log.Clear();
    const auto broken = LocalServicesConfig::Parse("{\"ads\": ", "services.json");
    EXPECT_FALSE(broken.Reachable);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "services.json: not JSON"));
}

// services.json as a FIFO, a link, or nesting without end: the defaults, and a line naming why.
TEST(LocalServicesConfigTest, AFileThatCannotBeUsedKeepsTheDefaultsAndIsNamed) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / LocalServicesConfig::FileName;
    const auto target = folder.Path() / "elsewhere.json";
    std::ofstream(target) << R"({"reachable": false})";
    // Each function puts another unusable file at the path. They are stored and not run at once,
    // because only one file can have that name at a time.
    const std::function<void()> make[] = {
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
        [&] { std::filesystem::create_symlink(target, path); },
        [&] { std::ofstream(path) << "{\"ads\": " << std::string(100'000, '[') << "}"; },
    };
    // Matched to the functions above by index, so a case added to one array needs its message at
    // the same place in the other.
    const char* says[] = {" is a FIFO, not a regular file", " is a symbolic link, which is not followed here",
                          ": not JSON (Invalid JSON: arrays and objects nest deeper than 64 levels"};
    for (std::size_t i = 0; i < std::size(make); ++i) {
        // Makes room for the next case, as mkfifo and create_symlink both fail when the name is
        // taken.
        std::filesystem::remove(path);
        make[i]();
        // New in each pass, so a message from an earlier case cannot satisfy the check.
        engine::LogCapture log;
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so
        // Load has to notice the file's kind without waiting on it.
        const auto config = LocalServicesConfig::Load(folder.Path());
        EXPECT_FALSE(config.Reachable);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string() + says[i]))
            << says[i] << "; logged: " << (log.Lines().empty() ? "" : log.Lines().back().Text.substr(0, 200));
    }
}

} // namespace
