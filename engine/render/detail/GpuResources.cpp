#include "engine/render/detail/GpuResources.hpp"

namespace engine::render::detail {

namespace {
std::uint64_t nextId = 1;
// Never destroyed: meshes and textures held in static caches release their ids during static
// destruction, after a function-local vector would already be gone.
std::vector<std::uint64_t>& Released() {
    static auto* released = new std::vector<std::uint64_t>();
    return *released;
}
} // namespace

std::uint64_t NextResourceId() noexcept {
    return nextId++;
}

void ReleaseResource(std::uint64_t id) {
    Released().push_back(id);
}

void TakeReleasedResources(std::vector<std::uint64_t>& out) {
    auto& released = Released();
    out.insert(out.end(), released.begin(), released.end());
    released.clear();
}

} // namespace engine::render::detail
