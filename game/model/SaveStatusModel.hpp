#pragma once
// Whether the player's progress reaches the preference store. One instance in the project
// context: the player-data commands report each save (and a store they can only read), the save
// retry and the on-screen notice follow it.
#include "engine/rx/ReactiveProperty.hpp"

#include <string>

namespace zem::quellar::model {

class SaveStatusModel {
public:
    // Why progress cannot be saved at the moment; empty while saves succeed.
    engine::ReactiveProperty<std::string> Problem;
};

} // namespace zem::quellar::model
