#pragma once
// UtcStamp: the current UTC time to the second in the compact form that names copies kept aside
// (a damaged store file, an unreadable player record): "20261225T093000Z". It sorts as it reads.
#include <string>

namespace engine {

std::string UtcStamp();

} // namespace engine
