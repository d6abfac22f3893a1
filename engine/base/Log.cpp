/*
 * Sends log lines through one shared spdlog logger to whatever outputs are attached: stderr, an
 * optional file and any number of in-memory captures. Log::Write passes a line to the logger,
 * whose single distributing sink forwards it to the outputs under a lock; files and captures join
 * or leave by adding or removing their sink there. Atomic flags beside the sinks tell whether
 * anybody listens, so a line nobody wants is dropped early. Code that changes the outputs must
 * keep these flags in step, or wanted lines are dropped too.
 */
#include "engine/base/Log.hpp"

#include "engine/base/RegularFile.hpp"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

// Levels without a counterpart, such as spdlog's warn, come back as Info.
LogLevel FromSpd(spdlog::level::level_enum level) {
    switch (level) {
    case spdlog::level::critical: return LogLevel::Exception;
    case spdlog::level::err: return LogLevel::Error;
    default: return LogLevel::Info;
    }
}

// Writes our own level names ("exception" rather than spdlog's "critical").
class LevelFlag final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        const auto name = LogLevelName(FromSpd(msg.level));
        dest.append(name.data(), name.data() + name.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelFlag>(); }
};

std::unique_ptr<spdlog::formatter> MakeFormatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag has to be registered before set_pattern, which compiles the pattern and must
    // already know '*'. A line comes out like "[14:03:07.250] [error] text".
    formatter->add_flag<LevelFlag>('*').set_pattern("[%H:%M:%S.%e] [%*] %v");
    return formatter;
}

// Hands lines to a LogCapture. The null mutex means this sink does no locking of its own;
// LogCapture::Record locks the list. It holds a plain reference, so the sink must leave the
// outputs before its owner is destroyed.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit CaptureSink(LogCapture& owner) : _owner(owner) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        _owner.Record(FromSpd(msg.level), std::string_view(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    LogCapture& _owner;
};

// The --log-file output: each line one write to a descriptor opened as RegularFile opens files
// (never waiting on a FIFO), keeping the first failure so that the run can say its log is not
// whole instead of ending as if it were.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit FileSink(int fd) : _fd(fd) {}
    ~FileSink() override {
        if (_fd >= 0) ::close(_fd);
    }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Syncs (a regular file) and closes; the first failure of the file's life, or empty.
    std::string Close() {
        // The base class holds the same mutex around sink_it_, so no write is under way while the
        // descriptor closes.
        std::lock_guard lock(mutex_);
        if (_fd < 0) return _failure;
        struct stat info {};
        // Only regular files are synced, since fsync fails on pipes and the like and would be
        // taken for a lost log. An earlier write error still wins, because Fail keeps the first.
        if (::fstat(_fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(_fd) != 0) Fail(errno);
        if (::close(_fd) != 0) Fail(errno);
        // Marks the sink closed: a second Close returns the same result, a late line is dropped,
        // and the destructor does not close a descriptor number that may since belong to something
        // else.
        _fd = -1;
        return _failure;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        const char* data = line.data();
        std::size_t left = line.size();
        // write may take only part of a line: if it accepts 60 of 100 bytes, the next round sends
        // the other 40. An interrupted call is repeated; another error drops the rest of this
        // line, but later lines are still tried.
        while (left > 0 && _fd >= 0) {
            const ssize_t written = ::write(_fd, data, left);
            if (written < 0 && errno == EINTR) continue;
            // A zero return sets no errno, so EIO is recorded for it; leaving here also keeps the
            // loop from spinning.
            if (written <= 0) return Fail(written < 0 ? errno : EIO);
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    // Nothing is buffered here: sink_it_ hands the line to the descriptor before it returns.
    void flush_() override {}

private:
    void Fail(int error) {
        if (_failure.empty()) _failure = std::strerror(error);
    }

    int _fd;
    std::string _failure;
};

// One process-wide logger, built on first use and never destroyed, so that objects destroyed at
// exit may still log.
struct LogSystem {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    // Built from outputs, so it must be declared after it: members are initialised in declaration
    // order. Sinks added to outputs later reach the logger without changing it.
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("quellar", outputs);
    std::mutex fileMutex;
    std::shared_ptr<FileSink> fileSink;
    std::atomic<bool> stderrQuiet{false};
    std::atomic<int> captures{0};
    std::atomic<bool> fileOpen{false};

    LogSystem() {
        stderrSink->set_formatter(MakeFormatter());
        outputs->add_sink(stderrSink);
        logger->set_level(spdlog::level::info);
        // Every line reaches the disk at once: the game has no orderly shutdown.
        logger->flush_on(spdlog::level::info);
    }

    bool AnyOutput() const {
        // Relaxed loads are enough: the flags guard no other data and only decide whether a line
        // is worth passing on.
        return !stderrQuiet.load(std::memory_order_relaxed) || captures.load(std::memory_order_relaxed) > 0 ||
               fileOpen.load(std::memory_order_relaxed);
    }
};

LogSystem& System() {
    static LogSystem* system = new LogSystem();
    return *system;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& system = System();
    if (!system.AnyOutput()) return;
    // The message goes in as finished text, so braces in it are not read as placeholders.
    system.logger->log(ToSpd(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // Checked before formatting to spare that work when nobody listens; Write checks again.
    if (!System().AnyOutput()) return;
    fmt::memory_buffer buffer;
    try {
        // This can throw after part of the text is already in the buffer, which is why the handler
        // empties it before writing the raw format and the reason.
        fmt::vformat_to(std::back_inserter(buffer), format, args);
    } catch (const fmt::format_error& error) {
        // A format given at run time (fmt::runtime) may be malformed: keep the line readable.
        buffer.clear();
        fmt::format_to(std::back_inserter(buffer), "{} [format error: {}]",
                       std::string_view(format.data(), format.size()), error.what());
    }
    Write(level, std::string_view(buffer.data(), buffer.size()));
}

bool Log::OpenFile(const std::string& path, std::string* problem) {
    auto& system = System();
    std::string reason;
    {
        std::lock_guard lock(system.fileMutex);
        if (system.fileSink) {
            // The old file is detached first, so no new line is sent to it while it closes. This
            // happens before the new path is tried: if that fails, no file output remains.
            system.outputs->remove_sink(system.fileSink);
            (void)system.fileSink->Close();
            system.fileSink.reset();
            system.fileOpen = false;
        }
        const int fd =
            RegularFile::OpenForWriting(path, RegularFile::Write::Append, RegularFile::Links::Follow, reason);
        if (fd >= 0) {
            auto sink = std::make_shared<FileSink>(fd);
            // Set before the sink is attached, so that even the first line has our pattern.
            sink->set_formatter(MakeFormatter());
            system.outputs->add_sink(sink);
            system.fileSink = std::move(sink);
            system.fileOpen = true;
            return true;
        }
    }
    if (problem) *problem = reason;
    // By now the old file is detached, so this line can reach only stderr and the captures.
    Error("Cannot open the log file: {0}", reason);
    return false;
}

std::string Log::CloseFile() {
    auto& system = System();
    std::lock_guard lock(system.fileMutex);
    if (!system.fileSink) return {};
    system.outputs->remove_sink(system.fileSink);
    std::string failure = system.fileSink->Close();
    system.fileSink.reset();
    system.fileOpen = false;
    if (!failure.empty()) return fmt::format("the log did not reach the file whole: {0}", failure);
    return {};
}

void Log::SetStderrQuiet(bool quiet) {
    auto& system = System();
    // Both settings are needed: the flag lets Write skip a line when nothing else listens, and the
    // sink's level silences stderr while a file or capture still receives lines.
    system.stderrQuiet = quiet;
    system.stderrSink->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

bool Log::IsStderrQuiet() {
    return System().stderrQuiet.load();
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    std::shared_ptr<CaptureSink> sink;
};

// The previous quiet state is read before this capture changes it. Nested quiet captures must end
// in reverse order: the inner one restores true, then the outer one false.
LogCapture::LogCapture(bool quietStderr)
    : _impl(new Impl()),
      _quietStderr(quietStderr),
      _previousQuiet(Log::IsStderrQuiet()) {
    // Needs _impl in place already, because Record uses it as soon as the sink is attached.
    _impl->sink = std::make_shared<CaptureSink>(*this);
    auto& system = System();
    system.outputs->add_sink(_impl->sink);
    system.captures.fetch_add(1);
    if (_quietStderr) Log::SetStderrQuiet(true);
}

LogCapture::~LogCapture() {
    auto& system = System();
    // Removal takes the distributing sink's lock, so a line being delivered finishes first. Only
    // then may _impl, which Record uses, be deleted.
    system.outputs->remove_sink(_impl->sink);
    system.captures.fetch_sub(1);
    if (_quietStderr) Log::SetStderrQuiet(_previousQuiet);
    delete _impl;
}

// Runs on whichever thread logs, hence the lock shared with the readers. The text is copied
// because the view is valid only during the call.
void LogCapture::Record(LogLevel level, std::string_view text) {
    std::lock_guard lock(_impl->mutex);
    _impl->lines.push_back(LogLine{level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

bool LogCapture::ContainsExact(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_impl->mutex);
    return std::any_of(_impl->lines.begin(), _impl->lines.end(),
                       [&](const LogLine& line) { return line.Level == level && line.Text == text; });
}

// Counts lines, not occurrences: a line holding the text twice counts once. An empty text matches
// each line of the level.
std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_impl->mutex);
    return static_cast<std::size_t>(std::count_if(_impl->lines.begin(), _impl->lines.end(), [&](const LogLine& line) {
        return line.Level == level && line.Text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_impl->mutex);
    _impl->lines.clear();
}

} // namespace engine
