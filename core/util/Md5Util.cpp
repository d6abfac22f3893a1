/*
 * Both overloads feed file contents through FeedFile into one engine::Md5Stream and read the hex
 * digest at the end. Nothing marks the boundary between files, so a list digests like one file
 * holding the joined contents.
 */
#include "core/util/Md5Util.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Md5.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace zem::core::util {

namespace {
void FeedFile(engine::Md5Stream& digest, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw engine::Error(fmt::format("Md5Util.CreateMd5Hash: cannot open file '{0}'", path));
    std::array<char, 64 * 1024> chunk;
    // A 100000-byte file arrives as 65536 bytes, then 34464. That short read already fails the
    // stream, so gcount, not the stream state, decides what is fed.
    while (file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = file.gcount();
        if (got > 0) digest.Update(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    if (file.bad()) throw engine::Error(fmt::format("Md5Util.CreateMd5Hash: cannot read file '{0}'", path));
}
} // namespace

std::string Md5Util::CreateMd5Hash(const std::string& filename) {
    engine::Md5Stream digest;
    FeedFile(digest, filename);
    return digest.HexDigest();
}

std::string Md5Util::CreateMd5Hash(const std::vector<std::string>& filePaths) {
    // The caller's list is const, so a copy is sorted.
    std::vector<std::string> sorted = filePaths;
    std::sort(sorted.begin(), sorted.end());
    engine::Md5Stream digest;
    for (const std::string& path : sorted) FeedFile(digest, path);
    return digest.HexDigest();
}

} // namespace zem::core::util
