#pragma once
// The fixed-placement rectangle that tests, benchmarks and developer scenes lay their elements out
// with: no stretching, no pivot arithmetic, just where it stands and how big it is.
#include "engine/runtime/Fwd.hpp"

#include <string>

namespace engine::ui {

// A new UI object under `parent` whose rectangle is anchored at the parent's lower-left corner,
// pivot there too: (x, y) is its lower-left corner and (w, h) its size, in canvas units (on a
// canvas of scale 1, its screen rectangle is (x, y, w, h)).
RectTransform& Box(const std::string& name, Transform& parent, float x, float y, float w, float h);

} // namespace engine::ui
