#pragma once
// MD5 digest (RFC 1321) through libmd (the BSD message-digest library), the same on every platform.
#include <string>
#include <string_view>

namespace engine {

// 32 lower-case hexadecimal digits of the MD5 digest of the bytes of `data`.
std::string Md5Hex(std::string_view data);

// An MD5 digest fed in pieces: Update(a); Update(b) gives the digest of a + b, without holding
// the whole input at once (files read in chunks).
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    void Update(std::string_view data);
    // The digest of everything fed so far, as 32 lower-case hexadecimal digits. Ends the
    // stream: a later Update or HexDigest throws engine::Error.
    std::string HexDigest();

private:
    struct Impl;
    Impl* _impl;
};

} // namespace engine
