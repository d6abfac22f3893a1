#pragma once
// What the command line of quellar3d chose. Bound in the project context, so services can
// find the data folder and the run's settings.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct WindowSize {
    int Width = 0;
    int Height = 0;
};

struct AppOptions {
    bool Headless = false;
    std::optional<std::int64_t> Frames; // stop after this many frames
    std::optional<double> Seconds; // stop after this much real (headless: simulated) time
    std::string DataDir; // preference store and logs; exists once parsed (with
        // Levels: the start state, empty for a fresh folder)
    std::optional<std::uint64_t> Seed; // engine::Random seed; unseeded when absent
    std::string LogFile;
    std::optional<WindowSize> Window; // requested window size
    std::string Screenshot; // write frame AtFrame of the window as PNG here
    std::int64_t AtFrame = 1;
    std::string Scene; // a developer scene to run instead of the game
    std::string Level; // "tutorial" or a level number: straight into that level
    std::string Report; // write the run report (JSON) here when the run ends
    std::string Record; // write every input received here (JSON lines)
    std::string Replay; // feed the input of this file back at its frames
    bool Autoplay = false; // a built-in player plays through the input path
    std::string Levels; // "tutorial,1-30": each level in a run of its own, one
        // JSON line each to Report; Seconds caps each level
};

} // namespace app
