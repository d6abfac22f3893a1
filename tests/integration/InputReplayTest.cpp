// Recorded input and its replay through the whole app, headless: a drag written by hand in the
// input file format carries the bubble from the starting bubble into the next ally of level 1;
// recording that replay gives the same lines back, and replaying the recording ends in the same
// state (stateHash) while other input ends elsewhere; a damaged file stops the run at once.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "app/InputLog.hpp"
#include "content/ContentLoader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class InputReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("quellar3d-replay-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }
    // One headless run of level 1 on a fresh data folder; the report it wrote.
    nlohmann::json Run(const std::string& name, const fs::path& replay, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"quellar3d",  "--headless",
                                         "--level",    "1",
                                         "--seed",     "7",
                                         "--data-dir", (dir / ("data-" + name)).string(),
                                         "--replay",   replay.string(),
                                         "--report",   (dir / (name + ".json")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::App::Main(args, &app::GameComposer::Compose), 0) << name;
        std::ifstream file(dir / (name + ".json"));
        return nlohmann::json::parse(file, nullptr, false);
    }
    static std::vector<nlohmann::json> Lines(const fs::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dir;
};

// A finger on the free part of the input panel (level 1 at 540 x 960: the element buttons on the
// left), dragged up and to the right, towards the next ally.
const char* const AimedDrag = R"({"frame":0,"type":"window","w":540,"h":960}
{"frame":300,"type":"down","id":0,"x":360.0,"y":820.0}
{"frame":301,"type":"move","id":0,"x":375.0,"y":790.0}
{"frame":302,"type":"move","id":0,"x":390.0,"y":761.0}
{"frame":303,"type":"move","id":0,"x":405.7,"y":731.1}
{"frame":304,"type":"up","id":0,"x":405.7,"y":731.1}
)";

TEST_F(InputReplayTest, AHandWrittenDragCarriesTheBubbleIntoTheNextAlly) {
    std::ifstream campaignFile(zem::quellar::content::ContentLoader::DefaultFolder() /
                               zem::quellar::content::ContentLoader::CampaignFile);
    const nlohmann::json campaign = nlohmann::json::parse(campaignFile);
    const nlohmann::json& next = campaign["Levels"][0]["Allies"][1]["Position"];

    const nlohmann::json report = Run("aimed", Write("aimed.jsonl", AimedDrag));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["gamePlayState"], "Playing");
    EXPECT_EQ(report["frames"], 304 + 120) << "a replay ends two seconds after its last event";
    const float dx = report["bubble"]["x"].get<float>() - next["x"].get<float>();
    const float dy = report["bubble"]["y"].get<float>() - next["y"].get<float>();
    EXPECT_LT(std::hypot(dx, dy), 0.5f) << report["bubble"].dump() << " vs the next ally at " << next.dump();
}

TEST_F(InputReplayTest, ARecordedReplayGivesTheSameLinesAndReplaysToTheSameState) {
    const fs::path aimed = Write("aimed.jsonl", AimedDrag);
    const fs::path recorded = dir / "recorded.jsonl";
    const nlohmann::json first = Run("first", aimed, {"--record", recorded.string()});
    EXPECT_EQ(Lines(recorded), Lines(aimed));

    const nlohmann::json second = Run("second", recorded);
    ASSERT_TRUE(first["stateHash"].is_string());
    EXPECT_EQ(second["stateHash"], first["stateHash"]);
    EXPECT_EQ(second["bubble"], first["bubble"]);

    // Another drag (straight up) ends somewhere else, and so does its hash.
    const nlohmann::json other = Run("other", Write("up.jsonl", R"({"frame":0,"type":"window","w":540,"h":960}
{"frame":300,"type":"down","id":0,"x":380.0,"y":800.0}
{"frame":302,"type":"move","id":0,"x":380.0,"y":740.0}
{"frame":304,"type":"up","id":0,"x":380.0,"y":730.0}
)"));
    EXPECT_NE(other["stateHash"], first["stateHash"]);
}

// A file that is not a recording is refused before the run with the line that shows it, never
// read as something else: frames that go back (they were sorted into another run), numbers past
// what their field holds (an id of 2^31 and a width of 2^32 + 540 wrapped into ordinary values,
// a point at 1e300 became infinity), a line nesting without end; and a folder given as the file
// (it read as an empty replay).
TEST_F(InputReplayTest, ADamagedFileIsRefusedWithItsLine) {
    const std::string window = R"({"frame":0,"type":"window","w":540,"h":960})";
    struct Case {
        std::string Second; // the line after the window line
        std::vector<std::string> Says;
    };
    const std::vector<Case> cases = {
        {R"({"frame":12,"type":"down","id":0,"x":10.0})", {"line 2", "\"y\""}},
        {R"({"frame":12,"type":"down","id":0,"x":1,"y":1})"
         "\n"
         R"({"frame":11,"type":"up","id":0,"x":1,"y":1})",
         {"line 3", "frame 11 comes before frame 12 of line 2"}},
        {R"({"frame":12,"type":"down","id":2147483648,"x":1,"y":1})", {"line 2", "\"id\" must be a whole number"}},
        {R"({"frame":12,"type":"window","w":4294967836,"h":960})", {"line 2", "\"w\" must be a whole number"}},
        {R"({"frame":12,"type":"down","id":0,"x":1e300,"y":1})", {"line 2", "\"x\" must be a number"}},
        {R"({"frame":9223372036854775807,"type":"key","key":"A","down":true})", {"line 2", "\"frame\""}},
        {R"({"frame":12,"type":"text","text":"a","more":)" + std::string(100000, '[') + "}", {"line 2", "nest deeper"}},
    };
    const auto refused = [&](const fs::path& file, const std::vector<std::string>& says) {
        SCOPED_TRACE(file.string());
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::App::Main(
                      {"quellar3d", "--headless", "--data-dir", (dir / "data").string(), "--replay", file.string()}),
                  2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        for (const std::string& text : says) EXPECT_NE(err.find(text), std::string::npos) << err;
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        refused(Write("bad" + std::to_string(i) + ".jsonl", window + "\n" + cases[i].Second + "\n"), cases[i].Says);
    fs::create_directories(dir / "folder.jsonl");
    refused(dir / "folder.jsonl", {"folder"});
}

} // namespace

namespace {

TEST(InputLogTest, EveryKindOfLineReadsBackAsWrittenAndBadLinesSayWhatIsWrong) {
    for (const char* text :
         {R"({"frame":0,"type":"window","w":540,"h":960})",
          R"({"frame":120,"type":"down","id":0,"x":270.5,"y":880.25})",
          R"({"frame":121,"type":"move","id":1,"x":0.0,"y":960.0})",
          R"({"frame":122,"type":"up","id":-1,"x":3.0,"y":4.0})",
          R"({"frame":123,"type":"hover","id":-1,"x":3.0,"y":4.0})",
          R"({"frame":124,"type":"cancel","id":0,"x":3.0,"y":4.0})",
          R"({"frame":130,"type":"key","key":"2","down":true})",
          R"({"frame":131,"type":"key","key":"Escape","down":false})", R"({"frame":200,"type":"focus","on":false})",
          R"({"frame":201,"type":"minimized","on":true})", R"({"frame":202,"type":"text","text":"ab"})"}) {
        std::string error;
        const auto line = app::InputLog::Parse(text, error);
        ASSERT_TRUE(line) << text << ": " << error;
        EXPECT_EQ(nlohmann::json::parse(app::InputLog::Format(*line)), nlohmann::json::parse(text));
    }
    struct Bad {
        const char* Text;
        const char* Says;
    };
    for (const Bad& bad :
         {Bad{"not json", "not a JSON object"}, Bad{R"({"type":"down"})", "\"frame\""},
          Bad{R"({"frame":-1,"type":"up","id":0,"x":1,"y":1})", "\"frame\" must be a whole number from 0"},
          Bad{R"({"frame":1,"type":"jump"})", "unknown type \"jump\""},
          Bad{R"({"frame":1,"type":"key","key":"F13","down":true})", "\"key\""},
          Bad{R"({"frame":1,"type":"down","id":0.5,"x":1,"y":1})", "\"id\""},
          Bad{R"({"frame":1,"type":"window","w":0,"h":9})", "\"w\" must be a whole number from 1 to 16384"}}) {
        std::string error;
        EXPECT_FALSE(app::InputLog::Parse(bad.Text, error)) << bad.Text;
        EXPECT_NE(error.find(bad.Says), std::string::npos) << bad.Text << ": " << error;
    }
}

} // namespace

namespace {

TEST_F(InputReplayTest, TheAutoPlayerClimbsTheFirstLevelThroughTheInputPath) {
    // No input file: the built-in player's touches and keys are the only input, and the
    // recording shows them as a player's.
    const fs::path recorded = dir / "autoplay.jsonl";
    std::vector<std::string> args = {"quellar3d",
                                     "--headless",
                                     "--level",
                                     "1",
                                     "--seed",
                                     "3",
                                     "--autoplay",
                                     "--seconds",
                                     "90",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--record",
                                     recorded.string(),
                                     "--report",
                                     (dir / "auto.json").string()};
    ASSERT_EQ(app::App::Main(args, &app::GameComposer::Compose), 0);
    std::ifstream file(dir / "auto.json");
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(report.is_object());
    // Ally after ally up the shaft (with this seed it finishes the level).
    EXPECT_GT(report["highestY"].get<float>(), 40.0f);
    int downs = 0;
    for (const nlohmann::json& line : Lines(recorded)) downs += line["type"] == "down";
    EXPECT_GT(downs, 10) << "one touch per jump";
}

} // namespace
