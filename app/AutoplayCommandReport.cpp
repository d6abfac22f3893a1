/*
 * Writes the level results as a CSV table and a Markdown table, writes a fixed gnuplot script and
 * runs it to draw the picture. The functions share no state but the files in the folder: the
 * script reads the table by its file name and column numbers, so WriteTable and WriteScript have
 * to come before Plot. The Markdown is for readers only and nothing here reads it back. A change
 * to the table's columns has to be made in the script as well.
 */
#include "app/AutoplayCommandReport.hpp"

#include "app/ChildProcess.hpp"

#include <fmt/format.h>

#include <fstream>

namespace app {

namespace {

// One JSON value as the text of a table cell. A null becomes an empty cell, which the script
// declares as missing data, and a boolean becomes 1 or 0, which the script compares column 3 with.
// Strings go in unquoted, so one with a comma would shift the columns after it.
std::string Cell(const nlohmann::json& value) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_string()) return value.get<std::string>(); // "tutorial": no comma or quote in it
    return value.dump();
}

// Three panels over the same levels (one bar per level, in the order played, named below): the
// time each took, how often the bubble died in it, and how far up it came (the highest height
// as a share of the end line's; an unfinished level's time is the cap, so this says how close
// it came).
constexpr const char* ScriptText =
    R"(# Made by quellar3d autoplay from results.csv in this folder: gnuplot difficulty.gp
set terminal pngcairo size 1400,1200 font 'DejaVu Sans,10'
set output 'difficulty.png'
set datafile separator ','
set datafile missing ''
set style fill solid 0.85 border -1
set boxwidth 0.8 absolute
set offsets 0.6, 0.6, 0, 0
set grid ytics
set key outside right top vertical
set xtics rotate by -90 font ',8' nomirror
set yrange [0:*]
# Fixed margins, so the panels' levels stand one above the other.
set lmargin at screen 0.06
set rmargin at screen 0.86
set multiplot layout 3,1 title 'Quellar 3D: the built-in player per level (headless)'
set title 'Time to the end line, or to the cap when not finished'
set ylabel 'simulated seconds'
plot 'results.csv' skip 1 using 1:($3 == 1 ? $4 : 1/0):xtic(2) with boxes lc rgb '#2e9e44' title 'finished', \
     '' skip 1 using 1:($3 == 0 ? $4 : 1/0) with boxes lc rgb '#c8412b' title 'not finished'
set title 'Deaths'
set ylabel 'deaths'
# Whole deaths only: few deaths would otherwise get ticks at 0.2, 0.4, ...
stats 'results.csv' skip 1 using 5 nooutput
if (STATS_max < 10) { set ytics 1; set yrange [0:STATS_max + 1] }
plot 'results.csv' skip 1 using 1:($3 == 1 ? $5 : 1/0):xtic(2) with boxes lc rgb '#2e9e44' title 'finished', \
     '' skip 1 using 1:($3 == 0 ? $5 : 1/0) with boxes lc rgb '#c8412b' title 'not finished'
set title 'Highest point reached, in % of the end line''s height'
set ylabel '% of the way up'
set xlabel 'level'
set yrange [0:105]
set ytics 20
plot 'results.csv' skip 1 using 1:($3 == 1 ? 100.0 * $9 / $10 : 1/0):xtic(2) with boxes lc rgb '#2e9e44' title 'finished', \
     '' skip 1 using 1:($3 == 0 ? 100.0 * $9 / $10 : 1/0) with boxes lc rgb '#c8412b' title 'not finished'
unset multiplot
)";

} // namespace

bool AutoplayCommandReport::WriteTable(const std::filesystem::path& folder, const std::vector<nlohmann::json>& results,
                                       std::string& error) {
    const std::filesystem::path path = folder / Table;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The script picks columns by number, counted from 1 with index as the first: 2 is level, 3
    // finished, 4 seconds, 5 deaths, 9 highestY and 10 endLineY. A new column is therefore
    // harmless only at the end.
    const char* columns[] = {"level",    "finished", "seconds",  "deaths",  "respawns",
                             "restarts", "launches", "highestY", "endLineY"};
    file << "index";
    for (const char* column : columns) file << ',' << column;
    file << '\n';
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The row number is the bar's place on the x axis, since a level's name need not be a
        // number; the name becomes the label below the bar.
        file << i;
        // A field the result lacks is read as null and leaves its cell empty, so each row keeps
        // ten columns. A first result with only level "tutorial", finished true and seconds 42.5
        // gives "0,tutorial,1,42.5,,,,,,".
        for (const char* column : columns) file << ',' << Cell(results[i].value(column, nlohmann::json()));
        file << '\n';
    }
    file.flush();
    if (!file) {
        error = fmt::format("cannot write {0}", path.string());
        return false;
    }
    return true;
}

bool AutoplayCommandReport::WriteMarkdown(const std::filesystem::path& folder,
                                          const std::vector<nlohmann::json>& results, const std::string& summary,
                                          std::string& error) {
    const std::filesystem::path path = folder / Markdown;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The blank line ends the summary's paragraph, so that Markdown takes the next lines as a
    // table.
    file << summary << "\n\n"
         << "| level | finished | seconds | deaths | respawns | restarts | highest y | end line y |\n"
         << "|---|---|---|---|---|---|---|---|\n";
    for (const nlohmann::json& result : results) {
        // Formats a number field, or gives "-" when it is missing or not a number. Whole numbers
        // are read as double too, so one kind of format fits all: 3 deaths with "{0:.0f}" gives
        // "3", 42.57 seconds with "{0:.1f}" gives "42.6". The format is a parameter, not a
        // constant, hence fmt::runtime.
        const auto number = [&](const char* name, const char* format) {
            const nlohmann::json value = result.value(name, nlohmann::json());
            return value.is_number() ? fmt::format(fmt::runtime(format), value.get<double>()) : std::string("-");
        };
        file << "| " << Cell(result.value("level", nlohmann::json())) << " | "
             << (result.value("finished", false) ? "yes" : "no") << " | " << number("seconds", "{0:.1f}") << " | "
             << number("deaths", "{0:.0f}") << " | " << number("respawns", "{0:.0f}") << " | "
             << number("restarts", "{0:.0f}") << " | " << number("highestY", "{0:.1f}") << " | "
             << number("endLineY", "{0:.1f}") << " |\n";
    }
    file.flush();
    if (!file) {
        error = fmt::format("cannot write {0}", path.string());
        return false;
    }
    return true;
}

bool AutoplayCommandReport::WriteScript(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path path = folder / Script;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ScriptText;
    file.flush();
    if (!file) {
        error = fmt::format("cannot write {0}", path.string());
        return false;
    }
    return true;
}

bool AutoplayCommandReport::Plot(const std::filesystem::path& folder, std::string& error) {
    // Looked up before the old picture is removed, so without gnuplot an earlier picture stays.
    if (!ChildProcess::FindInPath("gnuplot")) {
        error = fmt::format("gnuplot is not installed (on Debian: apt-get install gnuplot-nox), so there is no {0}; "
                            "run 'gnuplot {1}' in that folder once it is",
                            (folder / Picture).string(), Script);
        return false;
    }
    std::error_code code;
    // Removed first, so that a picture found after the run was made by this run.
    std::filesystem::remove(folder / Picture, code);
    ChildProcess gnuplot;
    // gnuplot works inside the folder, which is why the bare script name is enough and the
    // script's own relative names are found there. The log path is still relative to this
    // process's folder; Start makes it absolute.
    if (!gnuplot.Start("gnuplot", {Script}, folder / PlotLog, folder, error)) return false;
    const int exit = gnuplot.Wait();
    const auto size = std::filesystem::file_size(folder / Picture, code);
    // All three are needed: gnuplot can fail after it has opened the picture, leaving it empty,
    // and file_size reports a missing file through the code, not with a size of 0.
    if (exit != 0 || code || size == 0) {
        error = fmt::format("gnuplot did not make {0} (exit code {1}); its messages are in {2}",
                            (folder / Picture).string(), exit, (folder / PlotLog).string());
        return false;
    }
    return true;
}

} // namespace app
