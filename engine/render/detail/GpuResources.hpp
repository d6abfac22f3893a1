#pragma once
// Ids of the CPU-side resources (textures, meshes) that backends mirror on the GPU, and the list
// of ids whose resource has gone, which a backend drains to free its copies. Main thread only.
#include <cstdint>
#include <vector>

namespace engine::render::detail {

std::uint64_t NextResourceId() noexcept;
void ReleaseResource(std::uint64_t id);
// Moves the released ids into `out` (appending) and empties the list.
void TakeReleasedResources(std::vector<std::uint64_t>& out);

} // namespace engine::render::detail
