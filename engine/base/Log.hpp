#pragma once
// The engine's log: three levels (information, error, exception), written to stderr (unless
// silenced), to an optional file, and to every live LogCapture. Safe to call from any thread.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Exception };

// "info", "error", "exception".
std::string_view LogLevelName(LogLevel level);

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

    // Composite formats: Log::Info("Entering {0}", name). Positional and automatic slots both
    // work (fmt). A message without arguments is written as it stands, braces included. Formats
    // are checked at compile time; a format known only at run time goes through fmt::runtime(text)
    // (a malformed one is logged as it stands with a note, never thrown).
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Info(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Error(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Exception, format, fmt::make_format_args(args...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Also writes every line to the file at `path` (appending). Returns false, and logs an error
    // (the reason also in `problem`), when the file cannot be opened: only a regular file or a
    // character device is, without waiting (a FIFO is refused). A file already open is closed first.
    static bool OpenFile(const std::string& path, std::string* problem = nullptr);
    // Closes the file after making its lines durable. Returns why some line did not reach it ("No
    // space left on device"), or empty when every line did.
    static std::string CloseFile();

    // Silences (true) or restores (false) the stderr output; captures and the file still record.
    static void SetStderrQuiet(bool quiet);
    static bool IsStderrQuiet();

private:
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// While alive, records every line logged by any thread (tests assert on it). By default it also
// silences stderr for its lifetime, so tests that expect errors stay quiet; pass false to keep
// stderr. Captures may nest: each records every line written while it lives.
class LogCapture {
public:
    explicit LogCapture(bool quietStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a line of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    // True when a line of `level` is exactly `text`.
    bool ContainsExact(LogLevel level, std::string_view text) const;
    // Number of lines of `level` that contain `text` (an empty text counts every line of level).
    std::size_t Count(LogLevel level, std::string_view text = {}) const;
    void Clear();

    // Used by the log's sink.
    void Record(LogLevel level, std::string_view text);

private:
    struct Impl;
    Impl* _impl;
    bool _quietStderr;
    bool _previousQuiet;
};

} // namespace engine
