/*
 * Turns bytes into an MD5 digest in hexadecimal, in one call or piece by piece. Both ways run the
 * same steps, MD5Init, Feed, MD5Final and ToHex, so equal bytes give equal text however they are
 * split. The stream keeps its context behind a pointer, which leaves md5.h out of the header.
 */
#include "engine/base/Md5.hpp"

#include "engine/base/Error.hpp"

#include <md5.h>

namespace engine {

namespace {
std::string ToHex(const std::uint8_t (&digest)[MD5_DIGEST_LENGTH]) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.resize(MD5_DIGEST_LENGTH * 2);
    for (std::size_t i = 0; i < MD5_DIGEST_LENGTH; ++i) {
        // High half first: the byte 0xa7 becomes 'a', then '7'.
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

void Feed(MD5_CTX& context, std::string_view data) {
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}
} // namespace

std::string Md5Hex(std::string_view data) {
    MD5_CTX context;
    MD5Init(&context);
    Feed(context, data);
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    return ToHex(digest);
}

struct Md5Stream::Impl {
    MD5_CTX Context;
    // Set by HexDigest, since MD5Final leaves the context unfit for more input.
    bool Finished = false;
};

Md5Stream::Md5Stream() : _impl(new Impl) {
    MD5Init(&_impl->Context);
}

Md5Stream::~Md5Stream() {
    delete _impl;
}

void Md5Stream::Update(std::string_view data) {
    if (_impl->Finished) throw Error("Md5Stream: Update after HexDigest");
    Feed(_impl->Context, data);
}

std::string Md5Stream::HexDigest() {
    if (_impl->Finished) throw Error("Md5Stream: HexDigest called twice");
    _impl->Finished = true;
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &_impl->Context);
    return ToHex(digest);
}

} // namespace engine
