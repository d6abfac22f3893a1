#pragma once
// AimPlanner: picks the direction of a swipe by trying them in the FlightModel, as a careful
// player weighs a throw. A swipe of any visible length gives the level's full force, so only its
// direction is chosen. Of the directions that carry the bubble higher (into an ally above the
// one it leaves, or to the end line), it takes the middle of the widest run of neighbouring
// directions that all land in the same ally, the highest such ally when several runs are wide
// enough to be safe: a throw in the middle of a wide run still lands when the real flight
// differs a little from the model.
#include "app/autoplay/FlightModel.hpp"

#include <glm/vec2.hpp>

namespace app::autoplay {

struct Aim {
    bool Found = false;
    glm::vec2 Direction{0.0f, 1.0f};
    FlightOutcome Outcome;
    float WindowDegrees = 0.0f; // how wide the run of landing directions around it is
};

class AimPlanner {
public:
    // A run this wide is safe enough to prefer a higher ally for.
    static constexpr float SafeWindowDegrees = 6.0f;

    // A jump from the volume the bubble is in.
    static Aim Jump(const Shaft& shaft, const FlightModel& model, float fromY);
    // A push in the air (refused by the game while the bubble rises fast, so those are left out).
    static Aim Push(const Shaft& shaft, const FlightModel& model, float fromY);
    // When nothing lands: the jump that comes nearest `goal` without touching a hurdle, for a
    // push in the air to finish (none when every direction meets a hurdle).
    static Aim Towards(const Shaft& shaft, const FlightModel& model, float fromY, glm::vec2 goal);
    // Where the bubble goes with no swipe at all.
    static FlightOutcome Coast(const Shaft& shaft, const FlightModel& model, float fromY);

private:
    static Aim Best(const Shaft& shaft, const FlightModel& model, float force, float fromDegrees, float toDegrees,
                    float stepDegrees, bool inAir, float fromY);
};

} // namespace app::autoplay
