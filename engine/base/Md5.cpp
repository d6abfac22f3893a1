/*
 * Computes MD5 digests with OpenSSL, either in one call or piece by piece through a context that
 * the stream owns, and turns the raw bytes into hexadecimal text. A failing OpenSSL call becomes a
 * thrown Error.
 */
#include "engine/base/Md5.hpp"

#include "engine/base/Error.hpp"

#include <openssl/evp.h>

namespace engine {

namespace {
std::string ToHex(const unsigned char* digest, unsigned int length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.resize(static_cast<std::size_t>(length) * 2);
    // The high half of each byte comes first: 0x3c gives "3" and then "c", so 16 bytes fill 32
    // characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}
} // namespace

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw Error("MD5 digest failed in OpenSSL");
    }
    return ToHex(digest, length);
}

struct Md5Stream::Impl {
    EVP_MD_CTX* Context = nullptr;
    bool Finished = false;
};

Md5Stream::Md5Stream() : _impl(new Impl) {
    _impl->Context = EVP_MD_CTX_new();
    if (_impl->Context == nullptr || EVP_DigestInit_ex(_impl->Context, EVP_md5(), nullptr) != 1) {
        // The destructor does not run when the constructor throws, so both allocations are
        // released here; EVP_MD_CTX_free accepts null.
        EVP_MD_CTX_free(_impl->Context);
        delete _impl;
        throw Error("MD5 digest could not be started in OpenSSL");
    }
}

Md5Stream::~Md5Stream() {
    EVP_MD_CTX_free(_impl->Context);
    delete _impl;
}

void Md5Stream::Update(std::string_view data) {
    if (_impl->Finished) throw Error("Md5Stream: Update after HexDigest");
    if (EVP_DigestUpdate(_impl->Context, data.data(), data.size()) != 1) throw Error("MD5 digest failed in OpenSSL");
}

std::string Md5Stream::HexDigest() {
    if (_impl->Finished) throw Error("Md5Stream: HexDigest called twice");
    // Set before finalizing, so the stream counts as ended even if OpenSSL fails below.
    _impl->Finished = true;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(_impl->Context, digest, &length) != 1) throw Error("MD5 digest failed in OpenSSL");
    return ToHex(digest, length);
}

} // namespace engine
