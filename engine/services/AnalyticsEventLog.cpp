/*
 * Keeps each analytics event as one line of JSON, in memory and, when a folder is given, at the
 * end of a log file. The constructor mends a last line without its line break before the first
 * append, so a new event cannot run into old bytes. Append writes a line and starts a fresh file
 * once the current one has reached the size limit; ReadAll turns a log file back into events. A
 * failed write costs the file a line but never the copy in memory.
 */
#include "engine/services/AnalyticsEventLog.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/base/ScopeExit.hpp"
#include "engine/base/UtcStamp.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::services {

namespace {

// The step for both the backward search and the copying of a tail, so either works in 64 KiB of
// memory however long the file is.
constexpr std::size_t BlockSize = 1 << 16;
// A tail longer than this is no single event line: it is moved aside without being parsed.
constexpr std::uintmax_t LongestLine = 1 << 20;

// The offset just past the last line break of the open file, looking back from `size` block by
// block; 0 when there is none, nullopt when the file cannot be read.
std::optional<std::uintmax_t> EndOfLastLine(int fd, std::uintmax_t size) {
    std::string block(BlockSize, '\0');
    std::uintmax_t end = size;
    while (end > 0) {
        // The last step may be shorter: a file of 100000 bytes is searched from 34464 to its end,
        // then from 0 to 34464.
        const std::uintmax_t start = end > BlockSize ? end - BlockSize : 0;
        const auto length = static_cast<std::size_t>(end - start);
        if (::pread(fd, block.data(), length, static_cast<off_t>(start)) != static_cast<ssize_t>(length))
            return std::nullopt;
        // The last break in the block, plus one: a break at offset 9 gives 10. A result equal to
        // the file's size means the last line is whole.
        if (const void* found = ::memrchr(block.data(), '\n', length))
            return start + static_cast<std::uintmax_t>(static_cast<const char*>(found) - block.data()) + 1;
        end = start;
    }
    return 0;
}

// The same test that ReadAll makes, so a tail kept because of it is a line ReadAll accepts. A
// cut-off line fails to parse, and the exception becomes false.
bool IsEvent(const std::string& line) {
    try {
        const nlohmann::json event = ParseJson(line);
        return event.is_object() && event.contains("name") && event["name"].is_string();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path folder, std::uintmax_t maxBytes) : _maxBytes(maxBytes) {
    // An empty folder leaves the path empty, which Append takes as memory only.
    if (folder.empty()) return;
    _path = folder / FileName;
    MendLastLine();
}

void AnalyticsEventLog::MendLastLine() {
    std::error_code exists;
    // No file means nothing to mend, and none is created here. symlink_status does not follow a
    // link, so one that points nowhere still counts as present and goes on to the open below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(_path, exists))) return;
    std::string problem;
    const int fd = RegularFile::OpenForWriting(_path, RegularFile::Write::Append, RegularFile::Links::Refuse, problem);
    if (fd < 0) {
        Log::Error("{0}; analytics events are kept in memory", problem);
        // This failure has just been logged, so Append stays quiet about its own until a write has
        // worked.
        _writeFailing = true;
        return;
    }
    const ScopeExit closeFile([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return;
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    const std::optional<std::uintmax_t> keep = EndOfLastLine(fd, size);
    if (!keep)
        return Log::Error("{0}: cannot be read to check its last line: {1}", _path.string(), std::strerror(errno));
    // Here the last line is whole and only the size matters. Otherwise the bytes from keep to size
    // are the tail: 10 and 14 leave four bytes to deal with.
    if (*keep == size) return RotateIfFull(size);

    // A whole event that only lacks its line break stays where it is.
    std::string tail;
    // A tail that is too long or cannot be read stays empty here, so it is handled as a cut-off
    // line and not as an event.
    if (size - *keep <= LongestLine) {
        tail.resize(static_cast<std::size_t>(size - *keep));
        if (::pread(fd, tail.data(), tail.size(), static_cast<off_t>(*keep)) != static_cast<ssize_t>(tail.size()))
            tail.clear();
    }
    // Receives the new file's path, or the reason why the tail could not be moved. The tail is
    // copied out before the log is cut, so a stop between the two steps leaves the bytes in both
    // files rather than in neither.
    std::string aside;
    if (!tail.empty() && IsEvent(tail)) {
        if (::write(fd, "\n", 1) == 1) return RotateIfFull(size + 1);
    } else if (MoveTailAside(fd, *keep, size, aside) && ::ftruncate(fd, static_cast<off_t>(*keep)) == 0) {
        Log::Error("{0}: its last line was cut short ({1} bytes), left by a run that stopped while writing; moved it "
                   "to {2}",
                   _path.string(), size - *keep, aside);
        return RotateIfFull(*keep);
    } else if (::write(fd, "\n", 1) == 1) {
        // Kept in place as a line of its own, which readers skip and name.
        Log::Error("{0}: its last line was cut short ({1} bytes) and cannot be moved aside{2}; ended it with a line "
                   "break so the next event starts a line of its own",
                   _path.string(), size - *keep, aside.empty() ? std::string() : fmt::format(" ({0})", aside));
        // No size check is needed on this way out: Append makes its own before it writes.
        return;
    }
    // Reached when even the single line break could not be written.
    Log::Error("{0}: its last line has no line break and cannot be mended: {1}", _path.string(), std::strerror(errno));
}

// Copies the bytes from `from` to `size` into a new file beside the log and leaves the log itself
// as it is; the caller cuts it only on true. On false the unfinished copy is removed.
bool AnalyticsEventLog::MoveTailAside(int fd, std::uintmax_t from, std::uintmax_t size, std::string& where) {
    const std::string base = _path.parent_path() / (std::string(CutTailPrefix) + UtcStamp());
    std::string target = base;
    std::error_code error;
    // Finds a free name, so tails moved within the same stamp do not overwrite each other: the
    // plain name first, then -2, -3 and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error)); ++n)
        target = base + "-" + std::to_string(n);
    std::string problem;
    const int out =
        RegularFile::OpenForWriting(target, RegularFile::Write::Truncate, RegularFile::Links::Refuse, problem);
    if (out < 0) {
        where = problem;
        return false;
    }
    std::string block(BlockSize, '\0');
    bool copied = true;
    for (std::uintmax_t at = from; copied && at < size;) {
        // A tail of 150000 bytes goes in pieces of 65536, 65536 and 18928. A short read or write
        // ends the loop as a failure.
        const auto length = static_cast<std::size_t>(std::min<std::uintmax_t>(BlockSize, size - at));
        copied = ::pread(fd, block.data(), length, static_cast<off_t>(at)) == static_cast<ssize_t>(length) &&
                 ::write(out, block.data(), length) == static_cast<ssize_t>(length);
        at += length;
    }
    // The copy must be on disk before the caller cuts the original.
    copied = copied && ::fsync(out) == 0;
    // close stands first in the condition so that it runs even after a failed copy; its own
    // failure counts too.
    copied = ::close(out) == 0 && copied;
    if (!copied) {
        where = target + ": " + std::strerror(errno);
        ::unlink(target.c_str());
        return false;
    }
    where = target;
    return true;
}

// A file exactly at the limit is renamed as well. The rename replaces an earlier file of that
// name, so one previous log is kept at most. A descriptor still open follows the renamed file,
// which is why Append closes its own first and opens the path again.
void AnalyticsEventLog::RotateIfFull(std::uintmax_t size) {
    if (size < _maxBytes) return;
    const std::filesystem::path previous = _path.parent_path() / PreviousFileName;
    std::error_code error;
    std::filesystem::rename(_path, previous, error);
    if (error)
        Log::Error("{0}: reached {1} bytes and cannot be renamed to {2}: {3}; it grows on", _path.string(), size,
                   previous.string(), error.message());
    else
        Log::Info("{0}: reached {1} bytes; renamed it to {2} and began a fresh log", _path.string(), size,
                  previous.string());
}

void AnalyticsEventLog::Append(const nlohmann::json& event) {
    // JSON escapes line breaks inside strings, so the one added below is the only one and an event
    // stays one line.
    std::string line = ToJsonCompact(event);
    line.push_back('\n');
    _lines.push_back(line);
    if (_path.empty()) return;
    std::string problem;
    int fd = RegularFile::OpenForWriting(_path, RegularFile::Write::Append, RegularFile::Links::Refuse, problem);
    struct stat info {};
    // Checked before writing, so a file may pass the limit by its last line: with a limit of 1000,
    // a 50-byte event on 990 bytes makes 1040, and the next event starts the fresh file. If the
    // rename fails, the second open finds the same file and the event still goes into it.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) >= _maxBytes) {
        ::close(fd);
        RotateIfFull(static_cast<std::uintmax_t>(info.st_size));
        fd = RegularFile::OpenForWriting(_path, RegularFile::Write::Append, RegularFile::Links::Refuse, problem);
    }
    bool ok = fd >= 0;
    if (ok) {
        // One write for the whole line: an append-mode write of a few hundred bytes to a local
        // file is not split by a signal, so no other writer or crash leaves half of it.
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            // A short write sets no errno, so it is reported as an I/O error.
            problem = fmt::format("{0}: cannot append the event line: {1}", _path.string(),
                                  std::strerror(written < 0 ? errno : EIO));
            ok = false;
            // A short write would leave a torn line: take it back.
            if (written > 0) {
                // If 30 bytes of the line got in and the file now ends at 1030, it is cut back to
                // 1000. A failed seek gives -1 and fails the test, so nothing is cut.
                const off_t end = ::lseek(fd, 0, SEEK_END);
                if (end >= written) (void)::ftruncate(fd, end - written);
            }
        }
        ::close(fd);
    }
    // Only the first of a run of failures is logged. A write that works clears the flag, so a
    // later failure is reported again.
    if (!ok && !_writeFailing) Log::Error("{0}; events are kept in memory", problem);
    _writeFailing = !ok;
}

// Returns the events in file order. An unreadable file gives one problem and no events, while a
// bad line costs only itself.
std::vector<nlohmann::json> AnalyticsEventLog::ReadAll(const std::filesystem::path& path,
                                                       std::vector<std::string>& problems) {
    std::vector<nlohmann::json> events;
    std::string problem;
    const std::optional<std::string> text = RegularFile::Read(path, problem);
    if (!text) {
        problems.push_back(problem);
        return events;
    }
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Empty lines are counted though skipped, so the number in a problem is the line's place
        // in the file.
        ++number;
        if (line.empty()) continue;
        try {
            nlohmann::json event = ParseJson(line);
            // Thrown to the handler just below, so valid JSON of the wrong shape is reported and
            // skipped like a line that does not parse.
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
