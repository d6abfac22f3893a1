/*
 * Stages of a promise: StateBase starts Pending and settles at most once.
 */
#pragma once

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

} // namespace engine
