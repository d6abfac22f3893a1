#pragma once
// RoutineRunner: an empty component that hosts timed routines which must survive scene changes
// (the scene loader runs its load and unload routines on it). The project context provides one
// on its own object, bound for injection:
//
//     auto& runner = GameObject::Create("RoutineRunner", scenes.ProjectScene()).AddComponent<RoutineRunner>();
//     Container().Bind<zem::core::RoutineRunner>().FromInstance(runner);
#include "engine/runtime/Component.hpp"

namespace zem::core {

class RoutineRunner final : public engine::Component {};

} // namespace zem::core
