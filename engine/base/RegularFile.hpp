#pragma once
// RegularFile: opening the files that outside hands name (the data folder's files, paths given on
// the command line) so that nothing but a plain file is ever read or written. A FIFO in place of
// a file would block an ordinary open for ever, a folder reads as empty, and a symbolic link in the
// data folder would let a write land on whatever it points at. Every open here is non-blocking,
// checks what it opened, and names the path and the reason when it refuses.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class RegularFile {
public:
    enum class Links {
        Refuse, // the data folder's own files: a link there is not ours to follow
        Follow, // paths the player typed: a link is their choice
    };
    enum class Write {
        Truncate, // a fresh file (created when missing)
        Append, // lines added at the end (created when missing)
    };

    // The whole file at `path`, or nullopt with `error` naming the path and the reason ("... is a
    // FIFO, not a regular file", "... cannot be read: No such file or directory").
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error,
                                           Links links = Links::Refuse);

    // A descriptor for writing `path` (blocking writes, close-on-exec), or -1 with `error` set.
    // Besides a regular file, a character device (/dev/null, /dev/full) may be written; a FIFO,
    // a socket or a folder may not.
    static int OpenForWriting(const std::filesystem::path& path, Write mode, Links links, std::string& error);

    // Checks up front that `path` can be written as OpenForWriting would, leaving no file behind
    // when there was none.
    static bool CheckWritable(const std::filesystem::path& path, std::string& error, Links links = Links::Follow);

    // "a folder", "a FIFO", "a socket", ... for the thing at `path`; empty when nothing is there or
    // it is a regular file.
    static std::string KindOfNonRegular(const std::filesystem::path& path, Links links);
};

} // namespace engine
