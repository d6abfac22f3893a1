#pragma once
#include "engine/runtime/Component.hpp"

namespace zem::quellar::view {

// A marker on scene objects that take part in the bubble's gravity set-up; it has no behaviour.
class GravityController : public engine::Component {};

} // namespace zem::quellar::view
