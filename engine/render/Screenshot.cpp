/*
 * Turns RGBA8 pixels into a PNG file on disk. Capture reads the last frame back from the render
 * backend and hands it to SavePng, which checks the size, forces the picture opaque, encodes it
 * into memory and passes the bytes to WriteFile. The first stage that fails returns false up the
 * chain, and the target file is not opened until encoding has succeeded.
 */
#include "engine/render/Screenshot.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/RenderSystem.hpp"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine::render {

bool Screenshot::SavePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // Both factors are widened before multiplying so the product is not computed in int; a 540 x
    // 960 picture needs 540 * 960 * 4 = 2073600 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Error("Screenshot: {0}x{1} pixels do not match {2} bytes", width, height, rgba.size());
        return false;
    }
    // The screen is opaque; blending may have left lower alpha values in the frame buffer.
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.end());
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // Encoded in memory and written with every call checked: the library's own file writer does
    // not check its writes, so a full disk left a truncated picture reported as written.
    std::vector<std::uint8_t> png;
    // The encoder takes a plain function pointer, so this lambda captures nothing and reaches the
    // vector through the context argument. It appends, which keeps the output whole if it arrives
    // in several pieces.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4) == 0 || png.empty()) {
        Log::Error("Screenshot: cannot encode {0}x{1} pixels as PNG", width, height);
        return false;
    }
    return WriteFile(path, png);
}

bool Screenshot::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Screenshot: cannot write {0}: {1}", path, std::strerror(errno));
        return false;
    }
    // errno is saved before anything else because fstat, close and unlink can overwrite it. The
    // file type is checked so that a device or pipe named as the path is not unlinked.
    const auto fail = [&](const char* step) {
        const int error = errno;
        struct stat info {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        ::close(fd);
        if (regular) ::unlink(path.c_str()); // no truncated picture is left behind
        Log::Error("Screenshot: cannot write {0} ({1}): {2}", path, step, std::strerror(error));
        return false;
    };
    std::size_t written = 0;
    // write may take fewer bytes than offered, so the loop continues from the count reached so
    // far; a call interrupted by a signal is simply repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("writing");
        written += static_cast<std::size_t>(n);
    }
    struct stat info {};
    // A full disk or I/O error can surface only when data is flushed. Pipes and devices may reject
    // fsync, so it is asked of regular files alone.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0) return fail("syncing");
    if (::close(fd) != 0) {
        Log::Error("Screenshot: cannot write {0} (closing): {1}", path, std::strerror(errno));
        return false;
    }
    return true;
}

bool Screenshot::Capture(RenderSystem& system, const std::string& path) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!system.Backend().ReadScreen(width, height, pixels)) return false;
    if (!SavePng(path, width, height, pixels)) return false;
    Log::Info("Screenshot: wrote {0} ({1}x{2})", path, width, height);
    return true;
}

} // namespace engine::render
