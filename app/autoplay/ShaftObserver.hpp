#pragma once
// ShaftObserver: looks at the gameplay scene each frame as a player looks at the screen and
// writes down a Shaft: the bubble, the allies and hurdles with their shapes and motion (each
// followed over the frames by a MotionTrack), the walls, the darkness and the end line. It
// reads the views and the level's published numbers and changes nothing. Its lists are kept
// between frames, so steady play allocates nothing.
#include "app/autoplay/MotionTrack.hpp"
#include "app/autoplay/Shaft.hpp"
#include "engine/runtime/Fwd.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace app::autoplay {

class ShaftObserver {
public:
    ShaftObserver();
    // False when the scene shows no level in play (nothing was written).
    bool Observe(engine::Scene& scene);
    const Shaft& Seen() const noexcept { return _shaft; }

    // The fall of the bubble learnt from its flights (the level's tuned value until one is seen).
    float LearntGravity() const noexcept { return _shaft.Gravity; }

private:
    struct Followed {
        const engine::Transform* Key = nullptr;
        std::int64_t LastFrame = -1;
        MotionTrack Motion;
        // The outline last read, and of which collider at which size (read again on a change).
        const engine::physics::Collider* ShapeOf = nullptr;
        glm::vec3 ShapeScale{0.0f};
        CatchShape Shape;
    };
    // Enough for every ally and hurdle a level has alive at once (the pool keeps a few screens).
    static constexpr std::size_t MaxFollowed = 160;
    Followed& Follow(const engine::Transform& key, glm::vec2 position);
    const CatchShape& ShapeOf(Followed& followed, const engine::physics::Collider& volume);
    void LearnGravity(bool inAir, glm::vec2 velocity, double time);

    Shaft _shaft;
    std::array<Followed, MaxFollowed> _followed{};
    std::size_t _followedCount = 0;
    std::vector<glm::vec2> _scratch;
    std::int64_t _frame = 0;
    const void* _level = nullptr;
    // The bubble's last free flight sample, for the fall it shows.
    bool _wasInAir = false;
    glm::vec2 _lastVelocity{0.0f};
    double _lastTime = 0.0;
};

} // namespace app::autoplay
