#pragma once
// MD5 digests (RFC 1321) of files, as 32 lower-case hexadecimal digits.
//
// Not used by the game yet: the one digest the game makes (the sound cache's) is of text, through
// engine::Md5Hex. Kept as the framework's digest of files, for checking downloaded or cached
// content; tests/core/util/UtilitiesTest.cpp covers it.
#include <string>
#include <vector>

namespace zem::core::util {

class Md5Util {
public:
    // The digest of the file's whole content, read in binary. A file that cannot be opened or
    // read throws engine::Error naming it.
    static std::string CreateMd5Hash(const std::string& filename);
    // One digest over the contents of all the files, fed one after another in ascending
    // (byte-wise) order of their paths, so the order of the list does not matter. An empty list
    // gives the digest of no bytes.
    static std::string CreateMd5Hash(const std::vector<std::string>& filePaths);
};

} // namespace zem::core::util
