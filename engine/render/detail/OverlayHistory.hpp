#pragma once
// The last frame's overlay list, kept to tell how much of this frame's draws exactly the same:
// the count of leading batches with the same texture (and the same texture contents), the same
// clip and the same triangles, bit for bit. Under a dialog most of a menu's or a paused level's
// batches stay the same from frame to frame; a backend that holds their picture draws only the
// rest. Steady frames allocate nothing.
#include "engine/render/DrawList2D.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render::detail {

class OverlayHistory {
public:
    // Leading batches of `list` that draw what the remembered list's first batches drew (0
    // when nothing is remembered). A render texture's contents count as unchanged: what the
    // cameras drew into it is compared on its own.
    std::size_t SameLeadingBatches(const DrawList2D& list) const;
    // Keeps `list` (a copy) for the next comparison.
    void Remember(const DrawList2D& list);
    void Forget();

private:
    struct BatchKey {
        std::uint64_t Texture = 0, Version = 0; // 0, 0: plain colour
        bool Clipped = false;
        engine::Rect Clip;
        std::uint32_t FirstIndex = 0, IndexCount = 0;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    static BatchKey KeyOf(const DrawBatch2D& batch);

    std::vector<Vertex2D> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<BatchKey> _batches;
};

} // namespace engine::render::detail
