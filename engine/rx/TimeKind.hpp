#pragma once
// Which clock a timer runs on: game time (scaled by the engine's time scale, stands still at
// scale 0) or real time (never scaled).

namespace engine {

enum class TimeKind { Game, Real };

} // namespace engine
