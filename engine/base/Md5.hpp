#pragma once
// MD5 digest (RFC 1321) through OpenSSL's EVP interface.
#include <string>
#include <string_view>

namespace engine {

// 32 lower-case hexadecimal digits of the MD5 digest of the bytes of `data`.
std::string Md5Hex(std::string_view data);

} // namespace engine
