#pragma once
#include <cstdint>
#include <vector>

namespace engine::physics {

// Turns "which collider pairs touch now" into begun/ended events by diffing against the last
// step. Colliders are small integer ids chosen by the caller. Storage is reused from step to
// step, so a steady scene allocates nothing.
class ContactTracker {
public:
    struct Change {
        std::uint32_t A = 0;
        std::uint32_t B = 0;
        bool IsTrigger = false;
        bool Began = false; // false: ended
    };

    // Collect the pairs touching after this step. Reporting a pair twice is harmless.
    void BeginStep();
    void Report(std::uint32_t a, std::uint32_t b, bool isTrigger);
    // Appends the differences to out (ended pairs first, then begun ones, each in id order).
    void EndStep(std::vector<Change>& out);

    // Drops every pair that involves the collider without reporting it as ended (a removed or
    // deactivated collider leaves silently).
    void Forget(std::uint32_t collider);

    bool IsTouching(std::uint32_t a, std::uint32_t b) const;
    std::size_t PairCount() const { return _previous.size(); }

private:
    struct Pair {
        std::uint64_t Key = 0;
        bool IsTrigger = false;
    };
    static std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b);

    std::vector<Pair> _previous; // sorted by key, unique
    std::vector<Pair> _current; // collected during a step
};

} // namespace engine::physics
