#pragma once
// AutoplayCommandReport: the difficulty report of `quellar3d autoplay` from its results (one JSON
// object per level, LevelRunResult's names): results.csv (one row per level, a header row first,
// for gnuplot and spreadsheets), results.md (the same as a Markdown table for the docs, with a
// summary line), difficulty.gp (the gnuplot script) and difficulty.png (time and deaths per level
// and how far up it came, in three panels, finished levels green, unfinished red), all in one
// folder.
// gnuplot runs in that folder on the script, which names only its own files there: no path or
// other outside text ever goes into the script or a command line.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class AutoplayCommandReport {
public:
    static constexpr const char* Table = "results.csv";
    static constexpr const char* Markdown = "results.md";
    static constexpr const char* Script = "difficulty.gp";
    static constexpr const char* Picture = "difficulty.png";
    static constexpr const char* PlotLog = "gnuplot.log";

    // Writes the table and the script; false (with `error`) when a file cannot be written.
    static bool WriteTable(const std::filesystem::path& folder, const std::vector<nlohmann::json>& results,
                           std::string& error);
    // `summary` is the line above the table (what was played, how long it took).
    static bool WriteMarkdown(const std::filesystem::path& folder, const std::vector<nlohmann::json>& results,
                              const std::string& summary, std::string& error);
    static bool WriteScript(const std::filesystem::path& folder, std::string& error);
    // Runs gnuplot on the script; false (with `error`: gnuplot missing, failed, or no picture).
    static bool Plot(const std::filesystem::path& folder, std::string& error);
};

} // namespace app
