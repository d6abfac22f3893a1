/*
 * Gives a default-constructed handle its own pending state, so it isn't empty.
 */
#include "engine/promise/PromiseBase.hpp"

#include "engine/promise/Promise.hpp"

namespace engine {

PromiseBase::PromiseBase() : _state(std::make_shared<detail::ValueState<void>>()) {}

} // namespace engine
