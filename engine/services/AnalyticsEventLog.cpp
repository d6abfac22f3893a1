#include "engine/services/AnalyticsEventLog.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace engine::services {

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path folder) {
    if (folder.empty()) return;
    _path = folder / FileName;
    MendBrokenTail();
}

void AnalyticsEventLog::MendBrokenTail() {
    std::error_code error;
    const auto size = std::filesystem::file_size(_path, error);
    if (error || size == 0) return;
    std::ifstream in(_path, std::ios::binary);
    // Walk back from the end to the last line break.
    std::uintmax_t keep = size;
    char c = 0;
    while (keep > 0) {
        in.seekg(static_cast<std::streamoff>(keep - 1));
        if (!in.get(c)) return;
        if (c == '\n') break;
        --keep;
    }
    if (keep == size) return;
    in.close();
    std::filesystem::resize_file(_path, keep, error);
    if (error)
        Log::Error("{0}: its last line is cut short and cannot be removed: {1}", _path.string(), error.message());
    else
        Log::Error("{0}: removed a last line cut short ({1} bytes), left by a run that stopped while writing",
                   _path.string(), size - keep);
}

void AnalyticsEventLog::Append(const nlohmann::json& event) {
    std::string line = ToJsonCompact(event);
    line.push_back('\n');
    _lines.push_back(line);
    if (_path.empty()) return;
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    int cause = ok ? 0 : errno;
    if (ok) {
        // One write for the whole line: an append-mode write of a few hundred bytes to a local
        // file is not split by a signal, so no other writer or crash leaves half of it.
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            cause = written < 0 ? errno : EIO;
            ok = false;
            // A short write would leave a torn line: take it back.
            if (written > 0) {
                const off_t end = ::lseek(fd, 0, SEEK_END);
                if (end >= written && ::ftruncate(fd, end - written) != 0) cause = errno;
            }
        }
        ::close(fd);
    }
    if (!ok && !_writeFailing)
        Log::Error("{0}: cannot append the event line: {1}; events are kept in memory", _path.string(),
                   std::strerror(cause));
    _writeFailing = !ok;
}

std::vector<nlohmann::json> AnalyticsEventLog::ReadAll(const std::filesystem::path& path,
                                                       std::vector<std::string>& problems) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(fmt::format("{0}: cannot be opened", path.string()));
        return events;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        try {
            nlohmann::json event = nlohmann::json::parse(line);
            if (!event.is_object() || !event.contains("name") || !event["name"].is_string())
                throw std::runtime_error("not an event object with a name");
            events.push_back(std::move(event));
        } catch (const std::exception& error) {
            problems.push_back(fmt::format("{0}:{1}: skipped, {2}", path.string(), number, error.what()));
        }
    }
    return events;
}

} // namespace engine::services
