/*
 * Turns a recipe into samples or a playable stream by way of one checked file per sound. Load
 * tries Read, and on a miss calls the recipe's Build and passes the samples to Keep, which drives
 * a Writer. Read and OpenStream share TryRead, which compares the file with the recipe before
 * checking its samples against their digest. A Writer puts samples into a temporary file, writes
 * the header last and renames the file into place in Commit. Streams, their source and the writer
 * share one open descriptor, which is closed when the last of them goes.
 */
#include "content/sounds/SoundCache.hpp"

#include "content/sounds/detail/ScratchFile.hpp"
#include "engine/base/Md5.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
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
// Raise this with any change to the layout: TryRead refuses files with another number, so they are
// made again instead of being misread.
constexpr std::uint32_t FormatVersion = 1;
constexpr std::size_t DigestLength = 32;
// The last field starts at 56 and is 32 long, so the samples start at byte 88.
constexpr std::size_t HeaderSize = 88;

std::string_view Bytes(const std::vector<float>& samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

// Copies the bytes out, so a field needs no alignment in the buffer. The caller must keep offset +
// sizeof(T) within the header, as nothing checks it here.
template <typename T>
T ReadAt(const std::array<char, HeaderSize>& header, std::size_t offset) {
    T value;
    std::memcpy(&value, header.data() + offset, sizeof(T));
    return value;
}

// The callers spell out T, because its width decides how many bytes of the layout are overwritten.
template <typename T>
void WriteAt(std::array<char, HeaderSize>& header, std::size_t offset, T value) {
    std::memcpy(header.data() + offset, &value, sizeof(T));
}

// With dots and slashes refused, a name stays one path component inside the folder and cannot
// itself contain the ".qsnd.tmp-" the constructor searches for. The ranges are ASCII, whatever the
// locale.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

SoundCache::SoundCache(std::filesystem::path folder) : _folder(std::move(folder)) {
    // A run that ended while it wrote a sound (the game's end leaves its worker to the kernel)
    // left that file's temporary behind. One game uses a data folder at a time, so a temporary
    // of another process is nobody's: it goes, so that such files do not pile up.
    const std::string ours = ".tmp-" + std::to_string(::getpid());
    // Errors only end the scan: with a folder that does not exist yet the iterator starts at its
    // end, and the cache is still constructed.
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(_folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.find(".qsnd.tmp-");
        // Skipping the five characters of ".qsnd" leaves the suffix to compare: in
        // "PlayerJump.qsnd.tmp-123" the match is at 10, and the rest from 15 is ".tmp-123".
        // Temporaries with this process's own number stay, as a writer may be at work on them.
        if (at == std::string::npos || name.compare(at + 5, std::string::npos, ours) == 0) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

std::filesystem::path SoundCache::FileOf(std::string_view name) const {
    if (!ValidName(name))
        throw std::invalid_argument(
            fmt::format("name: '{0}' cannot name a sound file (letters, digits, - and _ only)", name));
    return _folder / (std::string(name) + ".qsnd");
}

// The shape goes in front of the text, as in "channels=2;rate=44100;...", so a change of either
// number alters the digest even when Text stays the same. The name is not added here.
std::string SoundCache::RecipeDigest(const Recipe& recipe) {
    return engine::Md5Hex("channels=" + std::to_string(recipe.Channels) + ";rate=" + std::to_string(recipe.SampleRate) +
                          ";" + recipe.Text);
}

// If Build throws, Keep is not reached and the file is left as it was. A failure in Keep only adds
// to the Note, and the samples are returned all the same.
SoundCache::Result SoundCache::Load(const Recipe& recipe) const {
    Result result;
    if (Read(recipe, result)) return result;
    result.Samples = recipe.Build();
    Keep(recipe, result);
    return result;
}

bool SoundCache::Read(const Recipe& recipe, Result& result) const {
    std::string why;
    int descriptor = -1;
    std::uint64_t count = 0;
    if (TryRead(recipe, RecipeDigest(recipe), &result.Samples, descriptor, count, why)) {
        result.From = Source::Cache;
        return true;
    }
    result.Samples.clear();
    // An empty reason means the file could not be opened or examined at all, which counts as a
    // first build. A reason means there was a file and it was refused.
    result.From = why.empty() ? Source::Built : Source::Rebuilt;
    if (!why.empty()) result.Note = fmt::format("the cached file {0}", why);
    return false;
}

namespace {

// An open file, closed with its last owner.
class Descriptor {
public:
    // Takes ownership of fd. A negative one, from a failed open, is allowed: Get shows it and the
    // destructor leaves it alone.
    explicit Descriptor(int fd) noexcept : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return _fd; }

private:
    int _fd;
};

using detail::ReadFully;
using detail::WriteFully;

// A checked file's samples, read where they lie. Each reader reads with pread on the one open
// file, so readers on any threads never move a shared position.
class FileStream final : public engine::audio::AudioStream {
public:
    FileStream(std::shared_ptr<const Descriptor> file, int channels, std::uint64_t frames)
        : _file(std::move(file)),
          _channels(static_cast<std::size_t>(channels)),
          _frames(frames) {}
    bool Read(std::size_t first, std::size_t count, float* out) override {
        // Written as a subtraction so that first + count cannot wrap. With 100 frames, a read of
        // 20 from frame 90 is refused because 20 > 10; nothing is read in part.
        if (first > _frames || count > _frames - first) return false;
        // Frames become bytes past the header: for stereo, frame 10 starts at 88 + 10 * 2 * 4 =
        // 168.
        return ReadFully(_file->Get(), reinterpret_cast<char*>(out), count * _channels * sizeof(float),
                         HeaderSize + static_cast<std::uint64_t>(first) * _channels * sizeof(float));
    }

private:
    std::shared_ptr<const Descriptor> _file;
    std::size_t _channels;
    std::uint64_t _frames;
};

class FileStreamSource final : public engine::audio::AudioStreamSource {
public:
    FileStreamSource(std::shared_ptr<const Descriptor> file, int channels, std::uint64_t frames)
        : _file(std::move(file)),
          _channels(channels),
          _frames(frames) {}
    std::unique_ptr<engine::audio::AudioStream> Open(std::string&) const override {
        return std::make_unique<FileStream>(_file, _channels, _frames);
    }

private:
    // Shared with each stream opened, so a stream can outlive its source. A later rename over the
    // sound's name does not disturb them, as the descriptor stays with the file it opened.
    std::shared_ptr<const Descriptor> _file;
    int _channels;
    std::uint64_t _frames;
};

} // namespace

engine::audio::AudioStreamSourcePtr SoundCache::OpenStream(const Recipe& recipe, Result& result) const {
    std::string why;
    int descriptor = -1;
    std::uint64_t count = 0;
    result.Samples.clear();
    if (TryRead(recipe, RecipeDigest(recipe), nullptr, descriptor, count, why)) {
        result.From = Source::Cache;
        // The new Descriptor takes over the number TryRead handed out. The division is exact,
        // since TryRead has checked for whole frames: 1000 stereo samples are 500 frames.
        return std::make_shared<FileStreamSource>(std::make_shared<const Descriptor>(descriptor), recipe.Channels,
                                                  count / static_cast<std::uint64_t>(recipe.Channels));
    }
    result.From = why.empty() ? Source::Built : Source::Rebuilt;
    if (!why.empty()) result.Note = fmt::format("the cached file {0}", why);
    return nullptr;
}

// The checks run from cheap to costly, and the samples are read only once the header fits the
// recipe. `count` is set before its own check, so it means something only when this returns true.
// A bad name throws from FileOf.
bool SoundCache::TryRead(const Recipe& recipe, const std::string& digest, std::vector<float>* samples, int& descriptor,
                         std::uint64_t& count, std::string& why) const {
    const std::filesystem::path path = FileOf(recipe.Name);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return false; // no file yet: nothing to say
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return false;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    std::array<char, HeaderSize> header{};
    if (size < HeaderSize || !ReadFully(file.Get(), header.data(), HeaderSize, 0)) {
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
    count = ReadAt<std::uint64_t>(header, 48);
    // The order matters. Comparing channels with the recipe first keeps a zero in a damaged file
    // away from the modulo, given a recipe whose own count is not zero. Dividing the size before
    // multiplying the count stops a wrap: a count of 2^62 times 4 is 0 in 64 bits, and would
    // otherwise fit a file of just 88 bytes.
    if (channels != static_cast<std::uint32_t>(recipe.Channels) ||
        rate != static_cast<std::uint32_t>(recipe.SampleRate) || count == 0 || count % channels != 0 ||
        count > (size - HeaderSize) / sizeof(float) || HeaderSize + count * sizeof(float) != size) {
        why = "is damaged (its size or shape is wrong)";
        return false;
    }
    std::string actual;
    if (samples != nullptr) {
        // Allocated only now that the count is known to match the real file size. The samples
        // reach the caller's vector only if their digest matches.
        std::vector<float> read(static_cast<std::size_t>(count));
        if (!ReadFully(file.Get(), reinterpret_cast<char*>(read.data()), read.size() * sizeof(float), HeaderSize)) {
            why = "is damaged (it cannot be read to its end)";
            return false;
        }
        actual = engine::Md5Hex(Bytes(read));
        if (std::string_view(header.data() + 56, DigestLength) == actual) *samples = std::move(read);
    } else {
        // Checked a piece at a time: the samples are read again as they play.
        engine::Md5Stream digestOfSamples;
        std::vector<char> piece(1 << 16);
        // Pieces of 64 KiB, the last one shorter: 150000 bytes are read as 65536, 65536 and 18928.
        for (std::uint64_t at = 0, total = count * sizeof(float); at < total;) {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), total - at));
            if (!ReadFully(file.Get(), piece.data(), length, HeaderSize + at)) {
                why = "is damaged (it cannot be read to its end)";
                return false;
            }
            digestOfSamples.Update({piece.data(), length});
            at += length;
        }
        actual = digestOfSamples.HexDigest();
    }
    if (std::string_view(header.data() + 56, DigestLength) != actual) {
        why = "is damaged (its samples do not match their digest)";
        return false;
    }
    // `file` closes its own descriptor on return, so a streaming caller needs a duplicate that
    // outlives it. dup does not carry the close-on-exec flag over, hence the fcntl after it.
    descriptor = ::dup(file.Get());
    if (descriptor < 0) {
        why = fmt::format("cannot be kept open: {0}", std::strerror(errno));
        return false;
    }
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    if (samples != nullptr) {
        ::close(descriptor);
        descriptor = -1;
    }
    return true;
}

struct SoundCache::Writer::Impl {
    std::filesystem::path Path;
    std::filesystem::path Temporary;
    std::string Digest;
    int Channels = 1;
    int SampleRate = 44100;
    // Shared so that the source from Stream can go on reading after the writer is destroyed.
    std::shared_ptr<const Descriptor> File;
    engine::Md5Stream SamplesDigest;
    std::uint64_t Count = 0;
    // Set by the first error and also by any Commit, after which Append and Commit both return
    // false.
    bool Failed = false;
    bool Committed = false;

    Impl(std::filesystem::path path, std::filesystem::path temporary, int fd)
        : Path(std::move(path)),
          Temporary(std::move(temporary)),
          File(std::make_shared<const Descriptor>(fd)) {}
};

SoundCache::Writer::Writer(const SoundCache& cache, const Recipe& recipe) {
    const std::filesystem::path path = cache.FileOf(recipe.Name);
    std::error_code error;
    std::filesystem::create_directories(cache.Folder(), error);
    // One temporary per process: two runs sharing a data folder never write into the same file.
    std::filesystem::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    // Opened for reading too, because Stream reads back through this descriptor. The temporary
    // lies in the sound's own folder, so the rename in Commit stays within one directory.
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Made even when the open failed, so the other methods and the destructor can use _impl
    // without a null check.
    _impl = std::make_unique<Impl>(path, std::move(temporary), fd);
    _impl->Digest = RecipeDigest(recipe);
    _impl->Channels = recipe.Channels;
    _impl->SampleRate = recipe.SampleRate;
    if (fd < 0) {
        _impl->Failed = true;
        _problem = fmt::format("could not be written to {0}", _impl->Temporary.string());
    }
}

SoundCache::Writer::~Writer() {
    // After a commit the temporary's name is already gone, and after a failed open there is
    // nothing of this writer's to remove.
    if (_impl->Committed || _impl->File->Get() < 0) return;
    std::error_code error;
    std::filesystem::remove(_impl->Temporary, error);
}

bool SoundCache::Writer::Append(const float* samples, std::size_t count) {
    if (_impl->Failed) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(samples), count * sizeof(float));
    // Samples go after the space kept for the header: with 2000 already written, the next go to 88
    // + 8000 = 8088. The digest and the count advance only after a full write, so they describe
    // the same samples.
    if (!WriteFully(_impl->File->Get(), bytes.data(), bytes.size(), HeaderSize + _impl->Count * sizeof(float))) {
        _impl->Failed = true;
        _problem = fmt::format("could not be written to {0}", _impl->Temporary.string());
        return false;
    }
    _impl->SamplesDigest.Update(bytes);
    _impl->Count += count;
    return true;
}

bool SoundCache::Writer::Commit() {
    if (_impl->Failed) return false;
    _impl->Failed = true; // once
    // Append takes any number of samples, so whole frames are checked only here, on the total: 7
    // samples in stereo are refused.
    if (_impl->Count == 0 || _impl->Count % static_cast<std::uint64_t>(_impl->Channels) != 0) {
        _problem = fmt::format("could not be written to {0}: no whole frames", _impl->Temporary.string());
        return false;
    }
    std::array<char, HeaderSize> header{};
    std::memcpy(header.data(), Magic, sizeof(Magic));
    WriteAt<std::uint32_t>(header, 4, FormatVersion);
    std::memcpy(header.data() + 8, _impl->Digest.data(), DigestLength);
    WriteAt<std::uint32_t>(header, 40, static_cast<std::uint32_t>(_impl->Channels));
    WriteAt<std::uint32_t>(header, 44, static_cast<std::uint32_t>(_impl->SampleRate));
    WriteAt<std::uint64_t>(header, 48, _impl->Count);
    // Taken after the last Append, as it must cover every sample in the file.
    const std::string samplesDigest = _impl->SamplesDigest.HexDigest();
    std::memcpy(header.data() + 56, samplesDigest.data(), DigestLength);
    if (!WriteFully(_impl->File->Get(), header.data(), HeaderSize, 0)) {
        _problem = fmt::format("could not be written to {0}", _impl->Temporary.string());
        return false;
    }
    std::error_code error;
    // The rename replaces an older file of that name in one step. If it fails, Committed stays
    // false, the older file remains and the destructor removes the temporary.
    std::filesystem::rename(_impl->Temporary, _impl->Path, error);
    if (error) {
        _problem = fmt::format("could not be stored as {0}: {1}", _impl->Path.string(), error.message());
        return false;
    }
    _impl->Committed = true;
    return true;
}

engine::audio::AudioStreamSourcePtr SoundCache::Writer::Stream() const {
    if (!_impl->Committed) return nullptr;
    return std::make_shared<FileStreamSource>(_impl->File, _impl->Channels,
                                              _impl->Count / static_cast<std::uint64_t>(_impl->Channels));
}

void SoundCache::Keep(const Recipe& recipe, Result& result) const {
    Writer writer(*this, recipe);
    // Commit is tried only if Append succeeded, so Problem holds the first failure. It is joined
    // to the Note that Read may have left, which keeps both reasons.
    if (writer.Append(result.Samples.data(), result.Samples.size()) && writer.Commit()) return;
    result.Note = result.Note.empty() ? writer.Problem() : fmt::format("{0}; {1}", result.Note, writer.Problem());
}

} // namespace zem::quellar::content
