#include "content/sounds/SoundCache.hpp"

#include "engine/base/Md5.hpp"

#include <fmt/format.h>

#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace zem::quellar::content {

namespace {

// The layout of a file, little-endian (every machine this runs on is):
//   0  "QSND"          magic
//   4  u32             format version
//   8  char[32]        recipe digest (hex)
//  40  u32             channels
//  44  u32             sample rate
//  48  u64             sample count (all channels)
//  56  char[32]        digest of the sample bytes (hex)
//  88  f32[count]      interleaved samples
static_assert(std::endian::native == std::endian::little, "the sound cache layout assumes a little-endian machine");
constexpr char Magic[4] = {'Q', 'S', 'N', 'D'};
constexpr std::uint32_t FormatVersion = 1;
constexpr std::size_t DigestLength = 32;
constexpr std::size_t HeaderSize = 88;

std::string_view Bytes(const std::vector<float>& samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

template <typename T>
T ReadAt(const std::array<char, HeaderSize>& header, std::size_t offset) {
    T value;
    std::memcpy(&value, header.data() + offset, sizeof(T));
    return value;
}

template <typename T>
void WriteAt(std::array<char, HeaderSize>& header, std::size_t offset, T value) {
    std::memcpy(header.data() + offset, &value, sizeof(T));
}

bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

SoundCache::SoundCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path SoundCache::FileOf(std::string_view name) const {
    if (!ValidName(name))
        throw std::invalid_argument(
            fmt::format("name: '{0}' cannot name a sound file (letters, digits, - and _ only)", name));
    return _folder / (std::string(name) + ".qsnd");
}

std::string SoundCache::RecipeDigest(const Recipe& recipe) {
    return engine::Md5Hex("channels=" + std::to_string(recipe.Channels) + ";rate=" + std::to_string(recipe.SampleRate) +
                          ";" + recipe.Text);
}

SoundCache::Result SoundCache::Load(const Recipe& recipe) const {
    Result result;
    if (Read(recipe, result)) return result;
    result.Samples = recipe.Build();
    Keep(recipe, result);
    return result;
}

bool SoundCache::Read(const Recipe& recipe, Result& result) const {
    std::string why;
    if (TryRead(recipe, RecipeDigest(recipe), result.Samples, why)) {
        result.From = Source::Cache;
        return true;
    }
    result.Samples.clear();
    result.From = why.empty() ? Source::Built : Source::Rebuilt;
    if (!why.empty()) result.Note = fmt::format("the cached file {0}", why);
    return false;
}

void SoundCache::Keep(const Recipe& recipe, Result& result) const {
    std::string writeNote;
    Write(recipe, RecipeDigest(recipe), result.Samples, writeNote);
    if (!writeNote.empty())
        result.Note = result.Note.empty() ? writeNote : fmt::format("{0}; {1}", result.Note, writeNote);
}

bool SoundCache::TryRead(const Recipe& recipe, const std::string& digest, std::vector<float>& samples,
                         std::string& why) const {
    const std::filesystem::path path = FileOf(recipe.Name);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false; // no file yet: nothing to say
    std::ifstream in(path, std::ios::binary);
    std::array<char, HeaderSize> header{};
    if (!in || size < HeaderSize || !in.read(header.data(), HeaderSize)) {
        why = "is too short to be a sound";
        return false;
    }
    if (std::memcmp(header.data(), Magic, sizeof(Magic)) != 0 || ReadAt<std::uint32_t>(header, 4) != FormatVersion) {
        why = "is not a sound file of this version";
        return false;
    }
    if (std::string_view(header.data() + 8, DigestLength) != digest) {
        why = "holds another recipe";
        return false;
    }
    const auto channels = ReadAt<std::uint32_t>(header, 40);
    const auto rate = ReadAt<std::uint32_t>(header, 44);
    const auto count = ReadAt<std::uint64_t>(header, 48);
    if (channels != static_cast<std::uint32_t>(recipe.Channels) ||
        rate != static_cast<std::uint32_t>(recipe.SampleRate) || count == 0 || count % channels != 0 ||
        count > (size - HeaderSize) / sizeof(float) || HeaderSize + count * sizeof(float) != size) {
        why = "is damaged (its size or shape is wrong)";
        return false;
    }
    std::vector<float> read(static_cast<std::size_t>(count));
    if (!in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(count * sizeof(float)))) {
        why = "is damaged (it cannot be read to its end)";
        return false;
    }
    if (std::string_view(header.data() + 56, DigestLength) != engine::Md5Hex(Bytes(read))) {
        why = "is damaged (its samples do not match their digest)";
        return false;
    }
    samples = std::move(read);
    return true;
}

void SoundCache::Write(const Recipe& recipe, const std::string& digest, const std::vector<float>& samples,
                       std::string& note) const {
    const std::filesystem::path path = FileOf(recipe.Name);
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // One temporary per process: two runs sharing a data folder never write into the same file.
    const std::filesystem::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    std::array<char, HeaderSize> header{};
    std::memcpy(header.data(), Magic, sizeof(Magic));
    WriteAt<std::uint32_t>(header, 4, FormatVersion);
    std::memcpy(header.data() + 8, digest.data(), DigestLength);
    WriteAt<std::uint32_t>(header, 40, static_cast<std::uint32_t>(recipe.Channels));
    WriteAt<std::uint32_t>(header, 44, static_cast<std::uint32_t>(recipe.SampleRate));
    WriteAt<std::uint64_t>(header, 48, static_cast<std::uint64_t>(samples.size()));
    const std::string samplesDigest = engine::Md5Hex(Bytes(samples));
    std::memcpy(header.data() + 56, samplesDigest.data(), DigestLength);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(header.data(), HeaderSize);
        const std::string_view bytes = Bytes(samples);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            note = fmt::format("could not be written to {0}", temporary.string());
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        note = fmt::format("could not be stored as {0}: {1}", path.string(), error.message());
        std::filesystem::remove(temporary, error);
    }
}

} // namespace zem::quellar::content
