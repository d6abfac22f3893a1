#pragma once
// No scene object of the game carries it yet: the gravity is set per level for the whole physics
// world (content/scenes/LevelGravity). Kept as the marker the authored scenes may place on the
// objects of a gravity set-up.
#include "engine/runtime/Component.hpp"

namespace zem::quellar::view {

// A marker on scene objects that take part in the bubble's gravity set-up; it has no behaviour.
class GravityController : public engine::Component {};

} // namespace zem::quellar::view
