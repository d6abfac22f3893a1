#pragma once
// LevelFigures: the designer's table of generated levels, one row per level: the gaps drawn, what
// the camera shows before a jump, how high a jump goes and how precisely it must be aimed
// (JumpFlight), the darkness against a careful climb, the allies' lifetime and the hurdles per gap. `quellar3d-levels figures` prints it.
#include "content/ContentLoader.hpp"

#include <cstdint>
#include <ostream>
#include <vector>

namespace tools {

struct LevelFiguresOptions {
    std::int32_t From = 1; // level numbers (index + 1)
    std::int32_t To = 200;
    std::int32_t Every = 10;
    std::int32_t Seeds = 1; // layouts per level (seeded 1, 2, ...)
};

// Writes the table in Markdown. Throws what the loader or the generator throws.
void PrintLevelFigures(std::ostream& out, const zem::quellar::content::ContentLoader& loader,
                       const LevelFiguresOptions& options);

} // namespace tools
