#pragma once
#include "game/model/data/UserData.hpp"

#include <memory>

namespace zem::quellar::view {

// Authored data asset: the record a new player starts with (content/data/DefaultGameState.json).
// Held by pointer because the boot makes this very object the live record.
struct DefaultGameState {
    std::shared_ptr<model::data::UserData> User;
};

} // namespace zem::quellar::view
