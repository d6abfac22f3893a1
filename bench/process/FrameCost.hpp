#pragma once
// The cost of one steady frame in a window, for a state of the game reached by the command line
// and recorded input: the program runs `LongFrames` and then `ShortFrames` frames of the same
// scenario (fixed window, the scenario's input at the same frames, pinned to `Cores` cores), and
// the difference of the two wall times over the difference of the frame counts is the frame's
// cost with the boot and the exit left out. The GL backend's sums at the end of each run (draw
// calls, pixels blended, texture uploads) are taken the same way.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct FrameCostCase {
    std::string Name;
    std::vector<std::string> Args; // e.g. {"--level", "30"}
    std::vector<std::string> Input; // recorded-input lines (after the window line); empty: none
};

struct FrameCostResult {
    bool Ok = false;
    std::string Failure;
    double MsPerFrame = 0.0;
    // CPU time of all the program's threads per frame (the rasteriser's among them): on a machine
    // loaded by others it varies less than the wall time.
    double CpuMsPerFrame = 0.0;
    double DrawCalls = 0.0; // per frame
    double PixelsBlended = 0.0; // per frame
    double TextureUploads = 0.0; // per frame
    double UploadBytes = 0.0; // per frame
};

struct FrameCostSettings {
    std::vector<std::pair<std::string, std::string>> Env; // the video and audio drivers, DISPLAY
    std::vector<int> Cores{0, 1};
    int Width = 540, Height = 960;
    int ShortFrames = 300, LongFrames = 600;
    int Pairs = 1; // with more, the cheapest pair counts: a loaded machine only adds
};

FrameCostResult MeasureFrameCost(const std::string& app, const FrameCostCase& scenario,
                                 const FrameCostSettings& settings);

// The states the frame goals name: the main hub, its settings panel, a popup over it, gameplay
// at levels 1, 30 and 150, the death screen.
std::vector<FrameCostCase> FrameCostCases();

} // namespace bench
