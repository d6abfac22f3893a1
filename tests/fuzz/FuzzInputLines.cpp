// The recorded-input file of --replay: one JSON object per line. The input is taken as a whole
// file: every line the reader accepts holds values inside the format's limits (nothing wrapped or
// rounded into range), writes back to a line that reads back the same, and InputReplay::Load
// gives exactly those lines when every line is accepted in frame order, and refuses the file
// otherwise.
#include "tests/fuzz/FuzzSupport.hpp"

#include "app/InputLog.hpp"
#include "app/InputReplay.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using app::InputLine;
using app::InputLog;
namespace fuzz = zem::quellar::fuzz;

namespace {

void CheckLimits(const InputLine& line, const std::string& text) {
    const bool frame = line.Frame >= 0 && line.Frame <= InputLog::MaxFrame;
    const bool size =
        line.Kind != InputLine::Type::Window || (line.Width >= 1 && line.Width <= InputLog::MaxWindowSide &&
                                                 line.Height >= 1 && line.Height <= InputLog::MaxWindowSide);
    const bool point = std::fabs(line.Position.x) <= InputLog::MaxCoordinate &&
                       std::fabs(line.Position.y) <= InputLog::MaxCoordinate && line.Id >= InputLog::MinPointerId;
    if (!frame || !size || !point) fuzz::Broken("a line outside the format's limits was accepted", text);
}

const std::string& ScratchFile() {
    static const std::string path = "/tmp/quellar3d-fuzz-input-" + std::to_string(getpid()) + ".jsonl";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> accepted;
    bool whole = true; // every line accepted, in frame order
    std::int64_t lastFrame = -1;
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = std::min(content.find('\n', start), content.size());
        const std::string text = content.substr(start, end - start);
        start = end + 1;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        const auto line = InputLog::Parse(text, error);
        if (!line) {
            if (error.empty()) fuzz::Broken("a line was refused without a reason", text);
            whole = false;
            continue;
        }
        CheckLimits(*line, text);
        const std::string written = InputLog::Format(*line);
        const auto again = InputLog::Parse(written, error);
        if (!again) fuzz::Broken("a written line does not read back", written);
        if (InputLog::Format(*again) != written) fuzz::Broken("a written line reads back as another", written);
        if (line->Frame < lastFrame) whole = false;
        lastFrame = std::max(lastFrame, line->Frame);
        accepted.push_back(written);
    }

    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << content;
    std::string error;
    const auto loaded = app::InputReplay::Load(ScratchFile(), error);
    if (loaded.has_value() != whole) fuzz::Broken(whole ? "a good file was refused" : "a bad file was accepted", error);
    if (loaded) {
        if (loaded->size() != accepted.size()) fuzz::Broken("the file loads another number of lines", content);
        for (std::size_t i = 0; i < accepted.size(); ++i)
            if (InputLog::Format((*loaded)[i]) != accepted[i]) fuzz::Broken("the file loads another line", accepted[i]);
    } else if (error.find(" line ") == std::string::npos) {
        fuzz::Broken("a refused file names no line", error);
    }
    return 0;
}
