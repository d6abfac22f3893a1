#pragma once
#include <cstdint>

namespace zem::quellar::model::remote {

// How the game is controlled and which levels are played.
enum class EGameMode : int32_t {
    Tapper = 1, // tap control; campaign
    Pusher = 2, // swipe-and-push control; campaign (UserData.PusherLevel)
    TapperInfinite = 3, // tap control; endless
    PusherInfinite = 4, // swipe-and-push control; endless (UserData.EndlessLevel)
};

} // namespace zem::quellar::model::remote
