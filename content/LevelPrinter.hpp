#pragma once
#include "content/ContentLoader.hpp"

#include <cstdint>
#include <optional>
#include <ostream>

namespace zem::quellar::content {

// Prints the generated level of an index as indented JSON: the one printer behind
// `quellar3d level` and the level tool's `level`, so that both print the same level for the
// same index, seed and tuning.
class LevelPrinter {
public:
    // The tuning comes from `loader`'s folder. With a seed the shared random generator is seeded
    // first, so the same call prints the same level. Throws what the loader or the generator throws.
    static void Print(std::ostream& out, const ContentLoader& loader, std::int32_t index,
                      std::optional<std::uint64_t> seed);
};

} // namespace zem::quellar::content
